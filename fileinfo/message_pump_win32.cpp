// message_pump_win32.cpp - the message loop of PumpWaitingMessages.
#include "fileinfo/message_pump.h"

#include "framework/win32.h"

int PumpWaitingMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        // 0 is the quit message, -1 a failure: either ends the loop.
        if (GetMessageA(&msg, nullptr, 0, 0) <= 0) break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
