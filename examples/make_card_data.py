#!/usr/bin/env python3
"""Writes the example's data file: business-card records, one a line, with
the field names on the first line (comma-delimited, no text qualifier).

    examples/make_card_data.py [USER_FOLDER] [--count N]

The file is Data/BusinessCards.csv of the user folder (examples/Torvanis by
default). The same count always gives the same bytes: record n (from 1)
takes its names from fixed lists by its number, and its e-mail address
carries the number, so every record can be recognised in the output.
"""
import argparse
import os
import sys

FIRST_NAMES = [
    "Ada", "Bruno", "Clara", "Dmitri", "Elena", "Farid", "Greta", "Hugo", "Ines", "Jonas",
    "Kira", "Luca", "Maren", "Nils", "Olga", "Pavel", "Quinn", "Rosa", "Sven", "Tara",
    "Uma", "Viktor", "Wanda", "Xavier", "Yara",
]
LAST_NAMES = [
    "Abbott", "Brennan", "Castillo", "Dalton", "Eriksen", "Fischer", "Garcia", "Hale",
    "Ivanova", "Jensen", "Kowalski", "Lindqvist", "Moreau", "Novak", "Okafor", "Petrov",
    "Quinlan", "Romano", "Sato", "Tanaka",
]
TITLES = [
    "Account Manager", "Art Director", "Chief Engineer", "Customer Success Lead",
    "Data Analyst", "Finance Director", "Head of Sales", "Marketing Coordinator",
    "Operations Manager", "Print Production Lead", "Product Owner", "Project Manager",
    "Senior Designer", "Technical Writer",
]
DOMAINS = ["example.com", "example.org", "example.net"]


def record(number):
    """The fields of record `number` (from 1): name, title and e-mail."""
    i = number - 1
    first = FIRST_NAMES[i % len(FIRST_NAMES)]
    last = LAST_NAMES[(i // len(FIRST_NAMES)) % len(LAST_NAMES)]
    title = TITLES[(i * 5) % len(TITLES)]
    email = "%s.%s.%05d@%s" % (first.lower(), last.lower(), number, DOMAINS[i % len(DOMAINS)])
    return "%s %s" % (first, last), title, email


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("user_folder", nargs="?",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "Torvanis"))
    parser.add_argument("--count", type=int, default=10000)
    args = parser.parse_args()
    if args.count < 1:
        parser.error("--count must be at least 1")
    folder = os.path.join(args.user_folder, "Data")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "BusinessCards.csv")
    lines = ["NAME,TITLE,EMAIL"] + [",".join(record(n)) for n in range(1, args.count + 1)]
    with open(path, "w", encoding="ascii", newline="\r\n") as out:
        out.write("\n".join(lines) + "\n")
    print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
