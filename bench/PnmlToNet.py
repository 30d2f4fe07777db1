#!/usr/bin/env python3
"""Writes a place/transition net given in PNML as a NET file, for the benchmarks.

    python3 bench/PnmlToNet.py MODEL.pnml OUT.net

Places and transitions are numbered in the order the PNML lists them; an arc of weight k
names its place k times.
"""
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.pnml.org/version-2009/grammar/pnml}"


def main(source, target):
    root = ET.parse(source).getroot()
    places = [p for p in root.iter(NS + "place")]
    transitions = [t for t in root.iter(NS + "transition")]
    place_number = {p.get("id"): i + 1 for i, p in enumerate(places)}
    transition_number = {t.get("id"): i + 1 for i, t in enumerate(transitions)}
    marking = []
    for p in places:
        text = p.find(f"{NS}initialMarking/{NS}text")
        marking.append(int(text.text) if text is not None else 0)
    inputs = {i: [] for i in range(1, len(transitions) + 1)}
    outputs = {i: [] for i in range(1, len(transitions) + 1)}
    for arc in root.iter(NS + "arc"):
        weight_text = arc.find(f"{NS}inscription/{NS}text")
        weight = int(weight_text.text) if weight_text is not None else 1
        source_id, target_id = arc.get("source"), arc.get("target")
        if source_id in place_number:
            inputs[transition_number[target_id]] += [place_number[source_id]] * weight
        else:
            outputs[transition_number[source_id]] += [place_number[target_id]] * weight
    with open(target, "w") as out:
        out.write("NET\n%d %d\n" % (len(places), len(transitions)))
        out.write(" ".join(str(m) for m in marking) + "\n")
        for t in range(1, len(transitions) + 1):
            ins = " ".join("p%d" % p for p in inputs[t])
            outs = " ".join("p%d" % p for p in outputs[t])
            out.write(("%s | %s |" % (ins, outs)).replace("  ", " ").strip() + "\n")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
