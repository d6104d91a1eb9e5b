// machine_model_fuzz.cpp - the model lookup's decisions on any bytes: the model file's first
// line and the lines of hdid.dat, both read through CLineReader in fuzzed chunk sizes, then
// matched and handed out into guarded buffers as GetMachineModel does.
//
// Input: a choice byte (bits 0-3 and 7: the chunk sizes the reads deliver; bit 5: the model
// file, bit 6: hdid.dat never ends, its bytes coming over and over as from a device), the
// model file up to the first byte 0x1E, then hdid.dat. Without a 0x1E there is no hdid.dat
// and the built-in table answers. An endless hdid.dat is read with a smaller bound than the
// product's, so that it costs what a long file does.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fileinfo/text/text_buffer.h"
#include "fuzz/fuzz_support.h"
#include "probes/line_reader.h"
#include "probes/machine_model.h"

namespace {

// A file read in chunks: each read delivers at most the chunk size, cycling through a few
// sizes so that line ends, CR LF pairs and long lines fall across buffer refills.
struct ChunkedFile {
    const char* pData;
    std::size_t nSize;
    std::size_t nPos;
    std::uint8_t nChoice;
    unsigned nReads;
    bool bEndless;  // after its last byte the first comes again
    std::size_t nDelivered;
    std::string endless;  // an endless file's bytes repeated past one whole read from any start

    ChunkedFile(const char* pBytes, std::size_t nBytes, std::uint8_t nChunkChoice, bool bNeverEnds)
        : pData(pBytes), nSize(nBytes), nPos(0), nChoice(nChunkChoice), nReads(0), bEndless(bNeverEnds), nDelivered(0) {
        while (bEndless && nSize > 0 && endless.size() < nSize + 4096) endless.append(pBytes, nSize);
    }
};

DWORD ReadChunk(void* pContext, char* pBuffer, DWORD nCount) {
    ChunkedFile* pFile = static_cast<ChunkedFile*>(pContext);
    static const DWORD kChunks[] = {4096, 1, 7, 1023, 1024, 1025, 4095, 2};
    DWORD nChunk = kChunks[(pFile->nChoice + pFile->nReads++) % (sizeof kChunks / sizeof kChunks[0])];
    if ((pFile->nChoice & 0x80) == 0) nChunk = 4096;
    DWORD n = nCount < nChunk ? nCount : nChunk;
    if (pFile->bEndless) {
        // Every read filled, as a device does: from the bytes laid out over and over.
        if (pFile->nSize == 0) return 0;
        std::memcpy(pBuffer, pFile->endless.data() + pFile->nPos, n);
        pFile->nPos = (pFile->nPos + n) % pFile->nSize;
    } else {
        const std::size_t nLeft = pFile->nSize - pFile->nPos;
        if (n > nLeft) n = static_cast<DWORD>(nLeft);
        std::memcpy(pBuffer, pFile->pData + pFile->nPos, n);
        pFile->nPos += n;
    }
    pFile->nDelivered += n;
    return n;
}

const DWORD kEndlessLookupReadLimit = 4 * 1024;

// A text into a guarded buffer of GetMachineModel's size.
void Hand(const CString& text) {
    GuardedBuffer buffer(kMachineModelBufferSize);
    CopyToBuffer(text, buffer.Data(), buffer.Size());
    FUZZ_CHECK(buffer.HoldsTerminator());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, size_t nSize) {
    if (nSize == 0) return 0;
    const std::uint8_t nChoice = pData[0];
    const char* pBytes = reinterpret_cast<const char*>(pData + 1);
    const std::size_t nBytes = nSize - 1;
    const char* pSeparator = static_cast<const char*>(std::memchr(pBytes, 0x1E, nBytes));
    const std::size_t nModel = pSeparator != nullptr ? static_cast<std::size_t>(pSeparator - pBytes) : nBytes;

    // Both files in blocks of exactly their bytes.
    GuardedBuffer model(static_cast<int>(nModel));
    if (nModel > 0) std::memcpy(model.Data(), pBytes, nModel);
    ChunkedFile modelFile(model.Data(), nModel, nChoice, (nChoice & 0x20) != 0);
    CLineReader modelReader(&ReadChunk, &modelFile);
    CString firstLine;
    if (!modelReader.ReadLine(&firstLine, kModelLineLength)) return 0;
    FUZZ_CHECK(firstLine.GetLength() <= kModelLineLength);
    // The first line ends, an endless one after the bytes passed over (and one buffer more).
    FUZZ_CHECK(modelFile.nDelivered <= kModelLineLength + 1 + kLinePassOverLimit + 4096);
    // The key comes from the code as handed out.
    GuardedBuffer code(kMachineModelBufferSize);
    CopyToBuffer(firstLine.GetString(), code.Data(), code.Size());
    FUZZ_CHECK(code.HoldsTerminator());
    const CString key = ModelKeyOf(code.Data());
    FUZZ_CHECK(key.GetLength() < kMachineModelBufferSize);

    if (pSeparator == nullptr) {
        const ModelTableRow* pRow = FindBuiltInModel(key);
        if (pRow != nullptr) {
            Hand(pRow->pszName);
            Hand(pRow->pszCatalogue);
        }
        return 0;
    }
    const std::size_t nLookup = nBytes - nModel - 1;
    GuardedBuffer lookup(static_cast<int>(nLookup));
    if (nLookup > 0) std::memcpy(lookup.Data(), pSeparator + 1, nLookup);
    const bool bEndless = (nChoice & 0x40) != 0;
    ChunkedFile lookupFile(lookup.Data(), nLookup, static_cast<std::uint8_t>(nChoice >> 1 | (nChoice & 0x80)), bEndless);
    const DWORD nReadLimit = bEndless ? kEndlessLookupReadLimit : kLineReaderReadLimit;
    CLineReader reader(&ReadChunk, &lookupFile, nReadLimit);
    CString line, name, catalogue, extra;
    GuardedText keyText(std::string(key.GetString(), static_cast<std::size_t>(key.GetLength())));
    std::size_t nLines = 0;
    while (reader.ReadLine(&line, kModelLineLength)) {
        FUZZ_CHECK(line.GetLength() <= kModelLineLength);
        // Every line takes at least one byte, and no more is read than the bound allows.
        FUZZ_CHECK(++nLines <= lookupFile.nDelivered);
        FUZZ_CHECK(lookupFile.nDelivered <= nReadLimit);
        // The line as MatchModelLine sees it: text up to its first NUL, in a block of its own.
        GuardedText lineText(std::string(line.GetString(), static_cast<std::size_t>(line.GetLength())));
        if (!MatchModelLine(lineText.Get(), keyText.Get(), &name, &catalogue, &extra)) continue;
        FUZZ_CHECK(name.GetLength() <= lineText.Length());
        FUZZ_CHECK(catalogue.GetLength() <= lineText.Length());
        FUZZ_CHECK(extra.GetLength() <= lineText.Length());
        Hand(name);
        Hand(catalogue);
        Hand(extra);
        break;
    }
    FUZZ_CHECK(lookupFile.nPos <= nLookup);
    FUZZ_CHECK(lookupFile.nDelivered <= nReadLimit);
    return 0;
}
