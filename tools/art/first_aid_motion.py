#!/usr/bin/env python3
"""State machines of the first-aid scene (animations/minigames/first_aid/*.json): the swatter,
the mosquitoes' six flights, the fleas, the tools that pop in and out ("Show" / "Remove"), the
cream tube, the small clock, and the sewing panel's threads and wound.

Run from anywhere: python3 tools/art/first_aid_motion.py
"""
import math
import os

from common import write_json

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "animations", "minigames", "first_aid"))


def keys(*pairs):
    return [{"t": round(t, 3), "v": v} for t, v in pairs]


def track(prop, *pairs, path="", step=False):
    out = {"path": path, "property": prop, "keys": keys(*pairs)}
    if step:
        out["interpolation"] = "step"
    return out


def clip(length, tracks, loop=False, events=None):
    c = {"length": length, "loop": loop, "tracks": tracks}
    if events:
        c["events"] = events
    return c


def state(name, c):
    return {"name": name, "clip": c}


def swatter():
    return {
        "defaultState": "SwatterIdle",
        "states": [
            state("SwatterIdle", clip(2.0, [track("rotation", (0, 0), (1.0, 4), (2.0, 0))], loop=True)),
            # the smack squashes the head onto the spot; the hit is tested when it ends
            state("Smack", clip(0.3, [
                track("scale", (0, 1), (0.08, 1.18), (0.18, 0.82), (0.3, 1)),
                track("rotation", (0, 0), (0.08, -14), (0.18, 6), (0.3, 0)),
            ], events=[{"t": 0.3, "operation": "AnimSmackEnd"}])),
            state("completed", clip(0.4, [track("scale", (0, 1), (0.12, 1.1), (0.4, 0))])),
        ],
        "transitions": [{"from": "Smack", "to": "SwatterIdle", "exitTime": 1}],
    }


def mosquito_flight():
    """Six flights told apart by their bob and wing beat; each pass ends with the event that
    picks the next one at random."""
    states = []
    for n in range(1, 7):
        length = 0.6 + 0.12 * n
        amp = 6 + 3 * n
        beat = 0.06 + 0.01 * (n % 3)
        bob = [(t * length / 8, [0, round(amp * math.sin(2 * math.pi * t / 8), 1)]) for t in range(9)]
        flaps = int(length / beat)
        wing = [(i * beat, 1.0 if i % 2 == 0 else 0.35) for i in range(flaps + 1)]
        tilt = (-1) ** n * (4 + n)
        states.append(state("Fly%d" % n, clip(length, [
            track("position", *bob, path="Body"),
            track("rotation", (0, 0), (length / 2, tilt), (length, 0), path="Body"),
            track("scale", *[(t, [1, v]) for t, v in wing], path="Body/WingBack"),
            track("scale", *[(t, [1, 1.35 - v]) for t, v in wing], path="Body/WingFront"),
        ], loop=True, events=[{"t": round(length, 3), "operation": "MosquitoAnimEnd"}])))
    return {
        "parameters": [{"name": "moveAnimNo", "type": "int", "default": 1}],
        "defaultState": "Fly1",
        "states": states,
        "transitions": [{"from": "any", "to": "Fly%d" % n,
                         "conditions": [{"param": "moveAnimNo", "mode": "equals", "value": n}]} for n in range(1, 7)],
    }


def flea():
    def idle(length, hop, wiggle):
        return clip(length, [
            track("position", (0, [0, 0]), (length * 0.25, [0, hop]), (length * 0.5, [0, 0]), (length, [0, 0])),
            track("rotation", (0, 0), (length * 0.6, wiggle), (length * 0.8, -wiggle), (length, 0)),
            track("alpha", (0, 1)),
        ], loop=True)

    return {
        "defaultState": "BugAsleep",
        "states": [
            state("BugAsleep", clip(0.1, [track("alpha", (0, 1))])),
            state("BugIdleAnimation", idle(0.9, 26, 8)),
            state("BugIdle2Animation", idle(1.1, 34, -10)),
            state("BugIdle3Animation", idle(0.8, 20, 12)),
            state("BugIdle4Animation", idle(1.2, 30, -6)),
            # a big hop up and away, fading out
            state("BugDepartureAnimation", clip(0.6, [
                track("position", (0, [0, 0]), (0.3, [60, 260]), (0.6, [140, 420])),
                track("rotation", (0, 0), (0.6, 200)),
                track("alpha", (0, 1), (0.35, 1), (0.6, 0)),
            ])),
        ],
    }


def pop_tool():
    """A tool that pops in on "Show" and shrinks away on "Remove"; hidden (scale 0) at first."""
    return {
        "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Remove", "type": "trigger"}],
        "defaultState": "Hidden",
        "states": [
            state("Hidden", clip(0.1, [track("scale", (0, 0))])),
            state("Shown", clip(0.35, [track("scale", (0, 0), (0.22, 1.15), (0.35, 1))])),
            state("Removed", clip(0.3, [track("scale", (0, 1), (0.1, 1.1), (0.3, 0))])),
        ],
        "transitions": [
            {"from": "any", "to": "Shown", "conditions": [{"param": "Show"}]},
            {"from": "any", "to": "Removed", "conditions": [{"param": "Remove"}]},
        ],
    }


def cream_tube():
    return {
        "defaultState": "hidden",
        "states": [
            state("hidden", clip(0.1, [track("scale", (0, 0))])),
            state("show", clip(0.35, [track("scale", (0, 0), (0.22, 1.15), (0.35, 1))])),
            # a slow pulse invites the tap
            state("KremaPulse", clip(1.2, [track("scale", (0, 1), (0.6, 1.08), (1.2, 1))], loop=True)),
            state("hide", clip(0.3, [track("scale", (0, 1), (0.1, 1.1), (0.3, 0))])),
        ],
        "transitions": [{"from": "show", "to": "KremaPulse", "exitTime": 1}],
    }


def small_clock():
    return {
        "defaultState": "SmallClockIdle",
        "states": [
            state("SmallClockIdle", clip(0.1, [track("scale", (0, 0)), track("rotation", (0, 0), path="Hand")])),
            # three seconds round the dial, then the clock shrinks away
            state("SmallClockActive", clip(3.3, [
                track("scale", (0, 0), (0.18, 1.12), (0.3, 1), (3.0, 1), (3.3, 0)),
                track("rotation", (0, 0), (3.0, -360), path="Hand"),
            ])),
        ],
    }


def thread():
    return {
        "defaultState": "Empty",
        "states": [
            state("Empty", clip(0.1, [track("active", (0, True), path="Guide"), track("active", (0, False), path="Sewn")])),
            state("Stiched", clip(0.3, [
                track("active", (0, False), path="Guide"),
                track("active", (0, True), path="Sewn"),
                track("scale", (0, 1.3), (0.3, 1), path="Sewn"),
            ])),
        ],
    }


def wound():
    def closed(a):
        return clip(0.3, [track("alpha", (0, 1 - a), path="Open"), track("alpha", (0, a), path="Closed"),
                          track("scale", (0, 1.04), (0.3, 1))])

    return {
        "defaultState": "Empty",
        "states": [state("Empty", closed(0)), state("FirstStich", closed(0.35)), state("SecondStich", closed(0.7)),
                   state("ThirdStich", closed(1.0))],
    }


def write(name, doc):
    write_json(os.path.join(OUT, name), doc)


def main():
    write("swatter.json", swatter())
    write("mosquito_flight.json", mosquito_flight())
    write("flea.json", flea())
    write("pop_tool.json", pop_tool())
    write("cream_tube.json", cream_tube())
    write("small_clock.json", small_clock())
    write("thread.json", thread())
    write("wound.json", wound())


if __name__ == "__main__":
    main()
