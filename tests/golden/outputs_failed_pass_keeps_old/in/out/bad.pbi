stale bad
