#!/usr/bin/python3
"""Writes the sites files of runs/encodings_runs_test.cpp: one list of three
customers as the exports of an office's spreadsheets encode it, by Python's
own codecs (independent of the program's iconv). Run from this directory:
    python3 make.py
"""

ROWS = [
    ('K-1', 'Müller', '52.52', '13.405'),
    ('K-2', 'Café Zürich', '47.37', '8.54'),
    ('K-3', 'Øresund €5', '55.6', '12.7'),
]


def text(delimiter, rows=ROWS):
    lines = [delimiter.join(('id', 'name', 'lat', 'lon'))]
    lines += [delimiter.join(row) for row in rows]
    return '\r\n'.join(lines) + '\r\n'


def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)


write('utf-8.csv', text(',').encode('utf-8'))
write('utf-8-bom.csv', text(',').encode('utf-8-sig'))
# Excel's "CSV (Comma delimited)" on a western Windows.
write('windows-1252.csv', text(',').encode('cp1252'))
# Latin-1 has no euro sign.
write('latin-1.csv', text(',', [r for r in ROWS if '€' not in r[1]]).encode('latin-1'))
# Excel's "Unicode Text": UTF-16 little-endian with its byte-order mark, tabs.
write('utf-16le-bom.txt', text('\t').encode('utf-16-le').join([b'\xff\xfe', b'']))
write('utf-16be-bom.txt', text('\t').encode('utf-16-be').join([b'\xfe\xff', b'']))
write('utf-16le.txt', text('\t').encode('utf-16-le'))
