"""How zorvik's settings file names a picture file in [DEPTH_SCALES]: the key is the FNV-1a hash
of the file name, and the name itself is stored percent-encoded beside it. The screenshot scripts
write scales this way."""


def fnv(name):
    h = 14695981039346656037
    for b in name.encode():
        h = ((h ^ b) * 1099511628211) % (1 << 64)
    return "%016X" % h


def encoded(name):
    keep = set(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-")
    return "".join(chr(b) if b in keep else "%%%02X" % b for b in name.encode())


def scale_lines(path, top, metres_per_row):
    """The two lines of [DEPTH_SCALES] that give `path` a scale."""
    key = fnv(path)
    return ["%s.Name1=%s" % (key, encoded(path)), "%s=%r %r" % (key, top, metres_per_row)]
