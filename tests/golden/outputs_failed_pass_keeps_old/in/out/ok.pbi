stale ok
