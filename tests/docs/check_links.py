#!/usr/bin/python3
"""Checks every relative link and picture of README.md and docs/*.md: the
file or folder it names exists in the tree, and a "#part" names a heading of
that Markdown file, as GitHub makes its anchors. Links to the web are left
alone. Prints each broken link as FILE:LINE: TARGET: why, and fails.

    check_links.py SOURCE_FOLDER
"""

import collections
import os
import re
import sys
import urllib.parse

FENCE = re.compile(r'^(```|~~~)')
INLINE_CODE = re.compile(r'`[^`]*`')
# [text](target) and ![alt](target); a target may carry a "title".
LINK = re.compile(r'!?\[[^\]]*\]\(\s*([^)\s]+)(?:\s+"[^"]*")?\s*\)')
HEADING = re.compile(r'^#{1,6}\s+(.*?)\s*#*\s*$')


def lines_outside_code(path):
    """(number, text) of each line outside fenced code blocks."""
    fenced = False
    with open(path, encoding='utf-8') as file:
        for number, line in enumerate(file, 1):
            if FENCE.match(line.lstrip()):
                fenced = not fenced
                continue
            if not fenced:
                yield number, line


def anchors(path):
    """The anchors GitHub gives the headings of a Markdown file: lower case,
    punctuation dropped, spaces as hyphens, a repeated one numbered."""
    seen = collections.Counter()
    result = set()
    for _, line in lines_outside_code(path):
        heading = HEADING.match(line)
        if not heading:
            continue
        text = re.sub(r'!?\[([^\]]*)\]\([^)]*\)', r'\1', heading.group(1)).lower()
        slug = ''.join(c for c in text if c.isalnum() or c in ' -_').replace(' ', '-')
        result.add(slug if seen[slug] == 0 else f'{slug}-{seen[slug]}')
        seen[slug] += 1
    return result


def broken_links(source, document):
    folder = os.path.dirname(document)
    for number, line in lines_outside_code(document):
        for target in LINK.findall(INLINE_CODE.sub(lambda code: ' ' * len(code.group()), line)):
            if re.match(r'[a-z][a-z0-9+.-]*:', target, re.IGNORECASE):
                continue  # the web, mail
            path, _, part = target.partition('#')
            path = urllib.parse.unquote(path)
            named = os.path.normpath(os.path.join(folder, path)) if path else document
            where = f'{os.path.relpath(document, source)}:{number}: {target}'
            if not os.path.realpath(named).startswith(os.path.realpath(source) + os.sep):
                yield f'{where}: outside the tree'
            elif not os.path.exists(named):
                yield f'{where}: no such file'
            elif part and named.endswith('.md') and urllib.parse.unquote(part) not in anchors(named):
                yield f'{where}: no heading with that anchor in {os.path.relpath(named, source)}'


def main():
    source = os.path.abspath(sys.argv[1])
    documents = [os.path.join(source, 'README.md')]
    docs = os.path.join(source, 'docs')
    documents += sorted(os.path.join(docs, name) for name in os.listdir(docs) if name.endswith('.md'))
    broken = [message for document in documents for message in broken_links(source, document)]
    for message in broken:
        print(message)
    print(f'{len(broken)} broken links in {len(documents)} documents')
    return 1 if broken else 0


if __name__ == '__main__':
    sys.exit(main())
