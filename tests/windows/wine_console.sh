#!/usr/bin/env bash
# LAUNCHER for tests/golden/run_golden.sh: runs the Windows program under Wine as a batch build,
# diagnostics on stderr: wine_console.sh TESSALIN.EXE ARGS...
exe=$1
shift
exec wine "$exe" --console "$@"
