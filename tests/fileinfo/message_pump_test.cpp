// message_pump_test.cpp - dispatching the messages waiting for the thread.
#include <gtest/gtest.h>

#include "fileinfo/message_pump.h"
#include "framework/win32.h"

namespace {

// Runs on across both halves of the test: reset once before the first post, it reads 2 after the
// first pump and 3 after the last.
int g_nReceived = 0;
LRESULT CALLBACK CountingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // Counting this one message keeps the messages CreateWindowA itself sends to the procedure out
    // of the figure.
    if (uMsg == WM_APP + 1) ++g_nReceived;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

TEST(MessagePump, DispatchesPostedMessagesAndStopsAtQuit) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CountingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "QlnPumpTest";
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowA("QlnPumpTest", "", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hWnd, nullptr);
    g_nReceived = 0;
    PostMessageA(hWnd, WM_APP + 1, 0, 0);
    PostMessageA(hWnd, WM_APP + 1, 0, 0);
    EXPECT_EQ(PumpWaitingMessages(), 0);
    EXPECT_EQ(g_nReceived, 2);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "nothing left waiting";

    // The quit message ends the pump, which then works again for what comes after it.
    PostQuitMessage(0);
    EXPECT_EQ(PumpWaitingMessages(), 0);
    // A null window handle makes the peek cover the thread's whole queue, including WM_QUIT, which
    // belongs to no window.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "the quit message was taken";
    PostMessageA(hWnd, WM_APP + 1, 0, 0);
    EXPECT_EQ(PumpWaitingMessages(), 0);
    EXPECT_EQ(g_nReceived, 3);
    // The window goes first, because a class cannot be unregistered while a window of it exists.
    DestroyWindow(hWnd);
    UnregisterClassA("QlnPumpTest", wc.hInstance);
}
