# wine-env.sh - the project's Wine environment, sourced by every script that runs Wine:
# a 32-bit prefix of the build's own (WINEPREFIX, set by the caller), Japanese Windows
# (ANSI code page 932), no debug channels, and no Mono or Gecko installer asked for.
export WINEARCH=win32
export WINEDEBUG="${QLN_WINEDEBUG:--all}"
export LC_ALL=ja_JP.UTF-8
export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
