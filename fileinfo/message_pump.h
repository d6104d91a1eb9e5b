// message_pump.h - letting the calling thread's waiting window messages through.
#pragma once

// Retrieves, translates and dispatches messages while one waits, and stops at the quit
// message. Returns 0.
int PumpWaitingMessages();
