"""Reader for Qt binary resource bundles (.rcc, format versions 1 to 3).

Some Debian packages ship their pictures only inside such bundles; this pulls single files out
without needing Qt. The reader checks every offset against the bundle size, so a damaged file
gives an error message rather than garbage.
"""

import struct
import zlib

_DIR = 0x02
_ZLIB = 0x01
_ZSTD = 0x04


class RccError(Exception):
    pass


class Rcc:
    def __init__(self, data: bytes):
        if len(data) < 20 or data[:4] != b"qres":
            raise RccError("not a Qt resource bundle")
        self.data = data
        self.version, self.tree, self.payload, self.names = struct.unpack(">IIII", data[4:20])
        if self.version not in (1, 2, 3):
            raise RccError(f"unsupported bundle version {self.version}")
        self.node_size = 14 if self.version == 1 else 22

    def _get(self, fmt: str, off: int):
        size = struct.calcsize(fmt)
        if off < 0 or off + size > len(self.data):
            raise RccError(f"offset {off} outside the bundle")
        return struct.unpack(fmt, self.data[off:off + size])

    def _name(self, off: int) -> str:
        (length,) = self._get(">H", self.names + off)
        start = self.names + off + 6
        if start + 2 * length > len(self.data):
            raise RccError("name outside the bundle")
        return self.data[start:start + 2 * length].decode("utf-16-be")

    def _node(self, index: int):
        off = self.tree + index * self.node_size
        name_off, flags = self._get(">IH", off)
        if flags & _DIR:
            count, first = self._get(">II", off + 6)
            return name_off, flags, (count, first)
        (data_off,) = self._get(">I", off + 10)
        return name_off, flags, data_off

    def files(self):
        """Yields (path, node index) of every file, walking the tree without recursion."""
        stack = [(0, "")]
        seen = set()
        while stack:
            index, prefix = stack.pop()
            if index in seen:
                raise RccError("loop in the resource tree")
            seen.add(index)
            name_off, flags, extra = self._node(index)
            name = "" if index == 0 else self._name(name_off)
            path = f"{prefix}/{name}" if prefix else name
            if flags & _DIR:
                count, first = extra
                for child in range(first, first + count):
                    stack.append((child, path))
            else:
                yield path, index

    def read(self, wanted: str) -> bytes:
        for path, index in self.files():
            if path == wanted:
                _, flags, data_off = self._node(index)
                (size,) = self._get(">I", self.payload + data_off)
                start = self.payload + data_off + 4
                if start + size > len(self.data):
                    raise RccError(f"{wanted}: data outside the bundle")
                blob = self.data[start:start + size]
                if flags & _ZLIB:
                    return zlib.decompress(blob[4:])
                if flags & _ZSTD:
                    raise RccError(f"{wanted}: zstd-compressed entries are not supported")
                return blob
        raise RccError(f"{wanted}: not in the bundle")
