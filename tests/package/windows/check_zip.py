"""The Windows zip holds, in one folder, the exe as built, a note a user can read and the
licence."""
import sys
import zipfile

zip_path, exe_path, folder = sys.argv[1:4]
with zipfile.ZipFile(zip_path) as archive:
    names = sorted(info.filename for info in archive.infolist() if not info.is_dir())
    expected = sorted(folder + "/" + name for name in ("glimmerfall.exe", "README.txt", "LICENSE.txt"))
    assert names == expected, f"zip holds {names}, not {expected}"
    with open(exe_path, "rb") as exe:
        assert archive.read(folder + "/glimmerfall.exe") == exe.read(), "not the built exe"
    note = archive.read(folder + "/README.txt").decode("utf-8-sig")
    licence = archive.read(folder + "/LICENSE.txt").decode("ascii")

# Notepad on any Windows: CRLF lines, and a byte-order mark so the Japanese shows.
for name, text in (("README.txt", note), ("LICENSE.txt", licence)):
    assert "\n" not in text.replace("\r\n", ""), f"a line of {name} does not end in CRLF"
assert licence.startswith("MIT License\r\n\r\nCopyright (c) ") and "Glimmerfall authors" in licence
for words in ("Fireworks", "left or middle", "right mouse button", "終了", "Quit"):
    assert words in note, f"the note does not say {words!r}"
print(f"{zip_path}: {names}")
