"""Offers of looks in a game's scene (interaction/LookOffer in the game): a pop-up of Look
choices that opens by itself and never holds the game up. It has no dim (its state machine,
animations/offer_popup.json, only scales the panel) and lives under "Canvas/Offers"; each choice
is a PopupItem of type 2 (Look) whose call gives the game's manager (`manager`, on
"MiniGameManager") the choice's own name through its ChooseLook. The panel itself
takes no taps: one between the choices reaches what lies behind, as if the offer were not
there. Used by the game scripts that write their scenes (bath.py, feeding.py)."""

CHOICE = (170, 170)  # each choice's button, reference pixels (a small finger's target)
CHOICE_STEP = 190
LOOK = 2             # PopUpItemType::Look


def offer(name, at, choices, manager):
    """The offer `name` centred at `at` (canvas space): (button name, picture) for each choice, each
    told to the component `manager` on "MiniGameManager"."""
    base = "Canvas/Offers/" + name
    width = CHOICE_STEP * len(choices) + 40
    buttons = []
    for i, (choice, sprite) in enumerate(choices):
        path_ = base + "/AnimationHolder/Body/" + choice
        buttons.append({
            "name": choice, "position": [(i - (len(choices) - 1) / 2) * CHOICE_STEP, 0], "rect": {"size": list(CHOICE)},
            "components": [
                {"type": "Image", "fields": {"sprite": sprite, "preserveAspect": True}},
                {"type": "Button", "fields": {"onClick": [{"target": path_, "component": "PopupItem",
                                                            "operation": "PopupItemClicked"}]}},
                {"type": "PopupItem", "fields": {"type": LOOK, "popupItemSprite": sprite, "locked": False, "popup": base,
                                                 "onChosen": [{"target": "MiniGameManager", "component": manager,
                                                               "operation": "ChooseLook", "arg": choice}]}}],
            "children": [{"name": "LockImage", "position": [60, -55], "rect": {"size": [70, 82]},
                          "components": [{"type": "Image", "fields": {"sprite": "sprites/ui/lock.svg",
                                                                      "raycastTarget": False}}]}]})
    stretch = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    return {"name": name, "active": False, "rect": dict(stretch),
            "components": [{"type": "Menu"}, {"type": "Animator", "fields": {"controller": "animations/offer_popup.json"}}],
            "children": [{"name": "AnimationHolder", "position": list(at), "rect": {"size": [width, CHOICE[1] + 40]},
                          "children": [{"name": "Body", "rect": dict(stretch),
                                        "components": [{"type": "Image", "fields": {"sprite": "sprites/ui/popup_panel.svg",
                                                                                     "raycastTarget": False}}],
                                        "children": buttons}]}]}


def offers(*menus):
    """The holder "Canvas/Offers" with the given offers."""
    return {"name": "Offers", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": list(menus)}


def ensure_menu_manager(canvas):
    """Offers open and close through the MenuManager on "Canvas"."""
    if not any(c["type"] == "MenuManager" for c in canvas.setdefault("components", [])):
        canvas["components"].append({"type": "MenuManager"})
