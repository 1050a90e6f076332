#!/usr/bin/env python3
"""The source tree's floors, checked over its #include lines.

Each folder of src/ stands on a floor; a unit may include units of its own folder and of
folders on lower floors only. Folders that share a floor do not include each other. The lower
folders also keep away from the toolkit's upper half: model/ and compilers/ use no Qt at all,
files/ and comm/ no QtGui or QtWidgets. A folder holds at most MAX_UNITS units (a header and
its source count once) beside its subfolders.

    check_layers.py [source root]      prints every breach and exits 1 when there is one
    check_layers.py --graph [root]     prints the folder graph (folder -> folders it includes)
"""
import os
import re
import sys

FLOORS = {
    'base': 0,
    'model': 1,
    'compilers': 2,
    'files': 3, 'drivers': 3,
    'comm': 4,
    'catalogue': 5,
    'picture': 6,
    'core': 7,
    'editors': 8,
    'labels': 9, 'diagnostics': 9,
    'projects': 10,
    'app': 11,
}
NO_QT = {'model', 'compilers'}
NO_GUI = {'files', 'comm'}
GUI_HEADERS = re.compile(r'^(QtGui|QtWidgets|QtPrintSupport)/|^Q(Widget|Painter|Image|Pixmap|Color|Font|'
                         r'Application|Dialog|MainWindow|Icon|Printer|GuiApplication)\b')
MAX_UNITS = 40
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def sources(root):
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith(('.h', '.cpp')):
                yield os.path.join(folder, name)


def top_folder(root, path):
    return os.path.relpath(path, root).split(os.sep)[0]


def check(root):
    breaches = []
    graph = {}
    for path in sorted(sources(root)):
        own = top_folder(root, path)
        if own not in FLOORS:
            breaches.append(f'{path}: folder "{own}" has no floor')
            continue
        with open(path, encoding='utf-8', errors='replace') as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, name = match.groups()
                where = f'{os.path.relpath(path, root)}:{number}'
                if kind == '"' and '/' in name:
                    target = name.split('/')[0]
                    if target not in FLOORS:
                        continue
                    graph.setdefault(own, set()).add(target)
                    if target != own and FLOORS[target] >= FLOORS[own]:
                        breaches.append(f'{where}: {own}/ (floor {FLOORS[own]}) includes '
                                        f'{name} (floor {FLOORS[target]})')
                elif kind == '<':
                    if own in NO_QT and name.startswith('Q'):
                        breaches.append(f'{where}: {own}/ uses no Qt, includes <{name}>')
                    elif own in NO_GUI and GUI_HEADERS.match(name):
                        breaches.append(f'{where}: {own}/ has no widgets or painting, '
                                        f'includes <{name}>')
    for folder, subfolders, files in os.walk(root):
        units = {os.path.splitext(f)[0] for f in files if f.endswith(('.h', '.cpp'))}
        if len(units) > MAX_UNITS:
            breaches.append(f'{os.path.relpath(folder, root)}/: {len(units)} units, more than '
                            f'{MAX_UNITS}: split it into subfolders by role')
    return breaches, graph


def main(argv):
    graph_only = '--graph' in argv
    args = [a for a in argv if a != '--graph']
    root = args[0] if args else os.path.join(os.path.dirname(__file__), '..', '..', 'src')
    breaches, graph = check(os.path.normpath(root))
    if graph_only:
        for folder in sorted(graph, key=lambda f: (FLOORS[f], f)):
            others = sorted(graph[folder] - {folder}, key=lambda f: (FLOORS[f], f))
            print(f'{folder} (floor {FLOORS[folder]}) -> {" ".join(others)}')
        return 0
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
