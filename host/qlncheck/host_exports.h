// host_exports.h - switches of the stand-in host's log receivers.
#pragma once

// Set by the host program (--log): each debug log line received is also written to stderr.
extern bool g_bEchoLogToStderr;
