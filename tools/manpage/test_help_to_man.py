#!/usr/bin/env python3
"""Checks the manual page made from `petcare --help` keeps every option, usage line and script
command of the help, and that man formats it without a warning.

    test_help_to_man.py PATH_TO_PETCARE
"""
import os
import re
import shutil
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
help_text = subprocess.run([sys.argv[1], "--help"], check=True, capture_output=True, text=True).stdout
roff = subprocess.run([sys.executable, os.path.join(here, "help_to_man.py"), "0"], input=help_text,
                      check=True, capture_output=True, text=True).stdout
plain = roff.replace("\\-", "-").replace("\\e", "\\")

failures = []
for option in sorted(set(re.findall(r"^\s+(--?[a-z][a-z-]*)", help_text, re.M))):
    if not re.search(r"\\fB" + re.escape(option.replace("-", "\\-")), roff):
        failures.append("option %s is not a term of the page" % option)
for command in ("store list", "store reset", "store set", "store delete", "--headless"):
    if "petcare " + command not in plain:
        failures.append("usage 'petcare %s' is missing" % command)
for word in ("wait-for", "drag-rub", "sdk-message-file", "quit"):
    if word not in plain:
        failures.append("script command %s is missing" % word)
for section in ("NAME", "SYNOPSIS", "OPTIONS", "SCRIPT COMMANDS", "EXIT STATUS"):
    if ".SH " + section not in roff:
        failures.append("section %s is missing" % section)

if shutil.which("man"):
    page = os.path.join(os.environ.get("TMPDIR", "/tmp"), "petcare-test-%d.6" % os.getpid())
    with open(page, "w") as f:
        f.write(roff)
    warn = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                          capture_output=True, text=True)
    os.unlink(page)
    if warn.returncode != 0 or warn.stderr.strip():
        failures.append("man warns: " + warn.stderr.strip())

for f in failures:
    print("FAIL:", f)
print("manual page: %d problems" % len(failures))
sys.exit(1 if failures else 0)
