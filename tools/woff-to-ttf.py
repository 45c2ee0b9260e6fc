#!/usr/bin/env python3
"""Turns a WOFF 1.0 font into the TrueType/OpenType file it wraps: woff-to-ttf.py IN OUT."""
import struct
import sys
import zlib


def woff_to_sfnt(woff: bytes) -> bytes:
    signature, flavor, _length, num_tables = struct.unpack_from(">4sIIH", woff, 0)
    if signature != b"wOFF":
        raise ValueError("not a WOFF 1.0 file")
    tables = []
    for i in range(num_tables):
        tag, offset, comp_length, orig_length, checksum = struct.unpack_from(">4sIIII", woff, 44 + 20 * i)
        data = woff[offset:offset + comp_length]
        if comp_length < orig_length:
            data = zlib.decompress(data)
        if len(data) != orig_length:
            raise ValueError(f"table {tag!r} has the wrong length")
        tables.append((tag, checksum, data))
    tables.sort(key=lambda table: table[0])

    entry_selector = max(num_tables.bit_length() - 1, 0)
    search_range = (1 << entry_selector) * 16
    out = bytearray(struct.pack(">IHHHH", flavor, num_tables, search_range, entry_selector,
                                num_tables * 16 - search_range))
    offset = 12 + 16 * num_tables
    body = bytearray()
    for tag, checksum, data in tables:
        out += struct.pack(">4sIII", tag, checksum, offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return bytes(out + body)


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as source, open(sys.argv[2], "wb") as target:
        target.write(woff_to_sfnt(source.read()))
