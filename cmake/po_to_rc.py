#!/usr/bin/env python3
"""Makes the Windows string tables from the message catalogues.

Usage: po_to_rc.py TEMPLATE.pot OUT.rc OUT_IDS.inc LANGUAGE.po...
Each text of the template gets the string id of its place there (from 1); every catalogue
becomes a STRINGTABLE in its language, holding the texts it translates.
"""
import sys

# Windows' primary and sub-language of each catalogue.
LANGUAGE_IDS = {
    "en": (0x09, 0x00), "de": (0x07, 0x00), "fr": (0x0C, 0x00), "es": (0x0A, 0x00),
    "pt_BR": (0x16, 0x01), "zh_CN": (0x04, 0x02),
}


def unquote(text):
    out, i = [], 0
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    while i < len(text):
        if text[i] == "\\":
            out.append(escapes[text[i + 1]])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def read_po(path):
    """The catalogue's entries, msgid to msgstr, header and fuzzy entries left out."""
    entries, key, fuzzy, entry = {}, None, False, {}

    def finish():
        if "msgid" in entry and entry["msgid"] and not fuzzy:
            entries[entry["msgid"]] = entry.get("msgstr", "")

    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line.startswith("#,") and "fuzzy" in line:
            fuzzy = True
        elif line.startswith("msgid "):
            finish()
            entry, fuzzy_now = {}, fuzzy
            key, entry["msgid"] = "msgid", unquote(line[7:-1])
            fuzzy = fuzzy_now
        elif line.startswith("msgstr "):
            key, entry["msgstr"] = "msgstr", unquote(line[8:-1])
        elif line.startswith('"') and key:
            entry[key] += unquote(line[1:-1])
        elif not line:
            finish()
            entry, key, fuzzy = {}, None, False
    finish()
    return entries


def rc_string(text):
    out = []
    for ch in text:
        if ch == '"':
            out.append('""')
        elif ch == "\\":
            out.append("\\\\")
        elif ch == "\n":
            out.append("\\n")
        elif ord(ch) < 0x20 or ord(ch) > 0x7E:
            out.append("\\x%04x" % ord(ch))
        else:
            out.append(ch)
    return 'L"' + "".join(out) + '"'


def cpp_string(text):
    return '"' + "".join("\\n" if c == "\n" else "\\\"" if c == '"' else "\\\\" if c == "\\"
                           else c for c in text) + '"'


def main(template, rc_path, ids_path, catalogues):
    ids = {msgid: index + 1 for index, msgid in enumerate(read_po(template))}
    with open(ids_path, "w", encoding="utf-8") as out:
        out.write("// Made from the catalogue template by po_to_rc.py: each text's string id.\n")
        for msgid, number in ids.items():
            out.write("{%s, %d},\n" % (cpp_string(msgid), number))
    with open(rc_path, "w", encoding="ascii") as out:
        out.write("// Made from the catalogues by po_to_rc.py: the texts in each language.\n")
        for path in catalogues:
            language = path.rsplit("/", 1)[-1][: -len(".po")]
            primary, sub = LANGUAGE_IDS[language]
            texts = {ids[msgid]: text for msgid, text in read_po(path).items()
                     if text and msgid in ids}
            out.write("\nLANGUAGE 0x%02X, 0x%02X\nSTRINGTABLE\nBEGIN\n" % (primary, sub))
            for number in sorted(texts):
                out.write("  %d, %s\n" % (number, rc_string(texts[number])))
            out.write("END\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
