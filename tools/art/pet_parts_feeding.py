"""What the feeding game adds to every pet: a mouth trigger big enough for a small finger to
reach with the spoon, a food smear drawn in porridge colours (the game shows it through its
opacity alone, one step per spoonful, and swaps its picture for the food the child chose), and
"Head/ChewLook", the look of a mouthful while the pet chews (full cheeks and the food's crumbs,
hidden until a spoonful; the game sets the food's picture)."""
from make_pets import find_child

MOUTH_SIZE = [210, 180]


def add(pet, template, layout):
    head = find_child(template, "Head")
    mouth = find_child(head, "MouthHolder")
    mouth["rect"]["size"] = list(MOUTH_SIZE)
    smear = find_child(head, "CleanWithTissue")
    smear["rect"]["size"] = [160, 120]
    smear["scale"] = [1.35, 1.15]
    smear["components"][0]["fields"]["sprite"] = "sprites/tools/feeding/food_smear.svg"
    smear["components"][0]["fields"]["color"] = "#FFFFFF00"
    chew = {"name": "ChewLook", "active": False, "position": list(mouth["position"]), "rect": {"size": [390, 260]},
            "components": [{"type": "Image", "fields": {"sprite": "sprites/tools/feeding/chew_porridge.svg",
                                                        "raycastTarget": False}}]}
    head["children"].append(chew)
