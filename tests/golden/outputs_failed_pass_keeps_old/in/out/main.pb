stale main
