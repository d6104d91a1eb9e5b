// byte_block.h - finding strings and byte patterns in a block of memory.
#pragma once

// The block holds zero-terminated strings one after another. Returns the start of string
// nIndex (from 0), or null when the block ends first; a string that would start exactly at
// the end of the block is not returned.
const char* GetNthStringInBlock(const void* pBlock, int nIndex, int nBlockSize);

// The first of nStarts start positions at which the block holds the pattern's bytes, or
// null. The block must hold nStarts - 1 + nPatternLength bytes.
const void* FindBytes(const void* pBlock, const void* pPattern, int nStarts, int nPatternLength);
