"""Reads veldaro-aim's plain csv and its --decimal-comma form as a spreadsheet
in de, fr, es, it or pt would (pandas with sep=';' and decimal=','), and
checks that both hold the same table: every number column read as numbers
and equal, every text column (names, kept columns) equal byte for byte.

python3 decimal_comma_check.py PLAIN.csv DECIMAL_COMMA.csv TEXT_COLUMN...
"""
import sys

import pandas as pd

plain_path, comma_path, *texts = sys.argv[1:]
text_types = {name: str for name in texts}
plain = pd.read_csv(plain_path, dtype=text_types, keep_default_na=False, na_values=[""])
comma = pd.read_csv(comma_path, sep=";", decimal=",", dtype=text_types, keep_default_na=False, na_values=[""])

assert list(plain.columns) == list(comma.columns), (list(plain.columns), list(comma.columns))
assert len(plain) == len(comma) > 0, (len(plain), len(comma))
for name in plain.columns:
    if name in texts:
        assert plain[name].equals(comma[name]), (name, plain[name].tolist(), comma[name].tolist())
        continue
    numbers = [pd.api.types.is_numeric_dtype(t) or pd.api.types.is_bool_dtype(t) for t in (plain[name].dtype, comma[name].dtype)]
    assert all(numbers), (name, plain[name].dtype, comma[name].dtype)
    assert plain[name].equals(comma[name]), (name, plain[name].tolist(), comma[name].tolist())
print(f"{len(plain)} rows, {len(plain.columns)} columns alike")
