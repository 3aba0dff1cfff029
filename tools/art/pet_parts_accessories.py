"""The accessories every pet can wear (loaded by make_pets.py; the pictures and their places are
accessories.py's).

- In the drawn head: "AccessoryGlasses" over the face (under the mouth and nose; the eyes, which
  lie over the head, look out through the rims), "AccessoryHat" and "AccessoryBow" last, over
  everything else of the head. All hidden: nothing shows until the child buys one and puts it on.
- On the pet's object: PetAccessory, which shows the one this pet wears when the pet appears.

Being children of the head, they turn and bob with it in every state of every machine.
"""
import accessories
import make_pets as mp


def add(pet, template, layout):
    head = mp.find_child(template, mp.HEAD_PATH)
    names = [c["name"] for c in head["children"]]
    head["children"].insert(names.index("MouthGroup"), accessories.accessory_part(pet, "Glasses"))
    head["children"] += [accessories.accessory_part(pet, "Hat"), accessories.accessory_part(pet, "Bow")]
    template["components"].append({"type": "PetAccessory", "fields": {"pet": pet}})
