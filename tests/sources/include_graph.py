#!/usr/bin/env python3
"""Checks the folder include graph of the source layers.

Every folder under engine/, framework/, common/, game/ and app/ is a node; a quoted include
of a file in another folder is an edge. Fails, listing each fault, when a file includes a
layer above its own, or when folders include each other round a loop.

  include_graph.py ROOT [LAYER...]   checks the tree at ROOT (the includes of LAYERs only)
  include_graph.py ROOT --dot        prints the folder graph in Graphviz form instead
"""
import os
import re
import sys

LAYERS = ["engine", "framework", "common", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def read_edges(root, layers):
    """{(from folder, to folder): first include seen as 'file includes path'}"""
    edges = {}
    for layer in layers:
        for folder, _, names in sorted(os.walk(os.path.join(root, layer))):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                source = os.path.relpath(path, root)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for target in INCLUDE.findall(text):
                    resolved = resolve(root, os.path.dirname(source), target)
                    if resolved is None:
                        continue
                    a, b = os.path.dirname(source), os.path.dirname(resolved)
                    if a != b:
                        edges.setdefault((a, b), f"{source} includes {target}")
    return edges


def resolve(root, folder, target):
    """The included file relative to ROOT, or None for one outside the layers."""
    for candidate in (target, os.path.normpath(os.path.join(folder, target))):
        if candidate.split("/")[0] in LAYERS and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def layer_of(folder):
    return LAYERS.index(folder.split("/")[0])


def loops(edges):
    """The strongly connected sets of more than one folder (Tarjan)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, []).append(b)
        graph.setdefault(b, [])
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def faults(edges):
    out = []
    for (a, b), example in sorted(edges.items()):
        if layer_of(b) > layer_of(a):
            out.append(f"upward include: {example}")
    for group in loops(edges):
        members = set(group)
        out.append("include loop between " + ", ".join(group) + ":")
        for (a, b), example in sorted(edges.items()):
            if a in members and b in members:
                out.append(f"  {a} -> {b}: {example}")
    return out


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    args = sys.argv[2:]
    layers = [a for a in args if a in LAYERS] or LAYERS
    edges = read_edges(sys.argv[1], layers)
    if "--dot" in args:
        print("digraph includes {")
        for a, b in sorted(edges):
            print(f'  "{a}" -> "{b}";')
        print("}")
        return
    found = faults(edges)
    for line in found:
        print(line)
    if found:
        sys.exit(1)
    print(f"{len(edges)} folder includes, none upward, no loop")


if __name__ == "__main__":
    main()
