"""Reads the program's CSV and HTML output back with the tools an analyst
would use, and prints what they see in lines a C++ test reads easily.

  read_back.py csv FILE    one line per record: each field as '=' and its
                           UTF-8 bytes in hex, fields separated by blanks
  read_back.py html FILE   'ERROR ...' for every parse error html5lib
                           reports, then the tree in document order:
                           'E tag' per element, 'T text' per text node
                           (blanks collapsed)
"""
import csv
import sys


def read_csv(path):
    # Exactly as the module's documentation says to open a CSV file.
    with open(path, newline='', encoding='utf-8') as f:
        for record in csv.reader(f):
            print(' '.join('=' + field.encode('utf-8').hex() for field in record))


def read_html(path):
    import html5lib
    parser = html5lib.HTMLParser(namespaceHTMLElements=False)
    with open(path, 'rb') as f:
        tree = parser.parse(f, transport_encoding='utf-8')
    for (line, column), code, data in parser.errors:
        print('ERROR %d:%d %s %s' % (line, column, code, data))

    def text(t):
        t = ' '.join((t or '').split())
        if t:
            print('T ' + t)

    def walk(element):
        print('E ' + element.tag.split('}')[-1])
        text(element.text)
        for child in element:
            if isinstance(child.tag, str):
                walk(child)
            text(child.tail)

    walk(tree)


{'csv': read_csv, 'html': read_html}[sys.argv[1]](sys.argv[2])
