// host_log.h - the host program's own log, as the core library reaches it.
#pragma once

// Hands the line to the running host program's log (shown with --log); nothing when the
// running program is not the host.
void PassToHostLog(const char* pszLine);
