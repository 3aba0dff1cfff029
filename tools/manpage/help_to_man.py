#!/usr/bin/env python3
"""Turns `petcare --help` into the section-6 manual page, so the two never disagree.

Reads the help text on standard input and writes roff on standard output:
    petcare --help | help_to_man.py VERSION > petcare.6

The help text's shape is the contract: a first line "NAME - SUMMARY", then blocks that start
with a heading ending in a colon at the left margin ("Usage:", "Options:", "Script commands
(...):", "Exit status: ..."). Entries in Usage and Options are two-space indented, with their
description in a column of its own; deeper lines continue the entry above.
"""
import re
import sys


def esc(text):
    """Roff-escapes one line of text (backslashes, minus signs, a leading dot or quote)."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text.startswith((".", "'")):
        text = "\\&" + text
    return text


def heading_colon(text):
    """Index of the first colon outside parentheses, or -1."""
    depth = 0
    for i, c in enumerate(text):
        depth += c == "("
        depth -= c == ")"
        if c == ":" and depth == 0:
            return i
    return -1


def blocks(lines):
    """Splits the help into (heading, rest-of-heading-line, body lines). A block starts at a
    left-margin line after a blank one; its heading runs to the first colon outside
    parentheses, over more than one line if need be."""
    out = []
    heading = None  # heading lines gathered until the colon
    previous_blank = True
    for line in lines:
        if heading is not None:
            heading.append(line.strip())
            text = " ".join(heading)
        elif previous_blank and line and not line.startswith(" "):
            heading = [line.strip()]
            text = heading[0]
        else:
            if out:
                out[-1][2].append(line)
            previous_blank = not line.strip()
            continue
        colon = heading_colon(text)
        if colon >= 0:
            out.append([text[:colon], text[colon + 1:].strip(), []])
            heading = None
        previous_blank = False
    return out


def description_column(body):
    """The column where a block's descriptions start: where most entry lines have them."""
    counts = {}
    for line in body:
        m = re.match(r"^  \S.*?\s{2,}(?=\S)", line)
        if m:
            counts[m.end()] = counts.get(m.end(), 0) + 1
    return max(counts, key=counts.get) if counts else 0


def entries(body):
    """Two-space indented entries: (term, description lines). A line indented deeper than two
    spaces continues the entry above; a term with no description on its line takes the next.
    A term that fills its column up to one blank is split at the block's description column."""
    col = description_column(body)
    result = []
    for line in body:
        if not line.strip():
            continue
        if re.match(r"^  \S", line):
            if col and len(line) > col and line[col - 1] == " " and line[col] != " ":
                term, desc = line[:col].strip(), line[col:].strip()
            else:
                parts = re.split(r"\s{2,}", line.strip(), maxsplit=1)
                term, desc = parts[0], parts[1] if len(parts) > 1 else ""
            result.append([term, [desc] if desc else []])
        elif result:
            result[-1][1].append(line.strip())
    return result


def tagged(items):
    out = []
    for term, desc in items:
        out.append(".TP")
        out.append("\\fB" + esc(term) + "\\fR")
        for i, d in enumerate(desc):
            # Sub-list lines (a key=value list, say) keep their own lines.
            if i > 0 and re.match(r"^[a-z]+=", d):
                out.append(".br")
            out.append(esc(d))
    return out


def main():
    version = sys.argv[1] if len(sys.argv) > 1 else ""
    lines = sys.stdin.read().splitlines()
    if not lines or " - " not in lines[0]:
        sys.exit("help_to_man.py: the help text does not start with 'NAME - SUMMARY'")
    name, summary = lines[0].split(" - ", 1)
    out = [
        '.TH %s 6 "" "%s %s" "Games"' % (name.upper(), name, version),
        ".SH NAME",
        esc(name) + " \\- " + esc(summary),
    ]
    for heading, rest, body in blocks(lines[1:]):
        key = heading.split(" (")[0].lower()
        if key == "usage":
            out.append(".SH SYNOPSIS")
            out += tagged(entries(body))
        elif key == "options":
            out.append(".SH OPTIONS")
            out += tagged(entries(body))
        elif key == "script commands":
            out.append(".SH SCRIPT COMMANDS")
            intro = heading[len("Script commands"):].strip()[1:-1] if "(" in heading else ""
            if intro:
                out.append(esc(intro[0].upper() + intro[1:] + "."))
            out.append(".PP")
            # The command table keeps its columns; the left-margin notes after it are prose.
            out.append(".nf")
            out += [esc(line) for line in body if line.startswith(" ")]
            out.append(".fi")
            notes = [esc(line) for line in body if line.strip() and not line.startswith(" ")]
            if notes:
                out += [".PP"] + notes
        else:
            out.append(".SH " + esc(heading.upper()))
            out += [esc(line.strip()) for line in [rest] + body if line.strip()]
    print("\n".join(out))


if __name__ == "__main__":
    main()
