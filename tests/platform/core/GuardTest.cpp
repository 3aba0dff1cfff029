/*
 * Looks things up in a small scene through a Guard and checks both the pointers it returns and the
 * log lines it writes. The fixture builds the scene afresh for each test, and most tests make a
 * Guard from the asking component, whose type and object then appear in the error text. LogCapture
 * collects the lines, so a test can compare the whole log with what it expects, an empty list
 * included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"

namespace {

// The type's name is part of the expected lines ("Bather on MiniGameManager"), so renaming this
// struct or Towel changes the text the tests compare with.
struct Bather : pc::Component {};
struct Towel : pc::Component {};
template <class T>
struct Box {};

// A small scene: the asker on "MiniGameManager", and a pet under "Canvas/FG" with a towel child.
struct GuardTest : ::testing::Test {
  GuardTest() {
    manager = world.createObject("MiniGameManager");
    asker = manager->addComponent<Bather>();
    canvas = world.createObject("Canvas");
    pet = world.createObject("Pet", world.createObject("FG", canvas));
    towel = world.createObject("Towel", pet);
    towel->addComponent<Towel>();
  }
  pc::World world;
  pc::SceneObject* manager = nullptr;
  pc::SceneObject* canvas = nullptr;
  pc::SceneObject* pet = nullptr;
  pc::SceneObject* towel = nullptr;
  Bather* asker = nullptr;
};

TEST_F(GuardTest, FindsWhatIsThereAndWritesNothing) {
  pc::test::LogCapture log(true);
  const pc::Guard need(*asker);
  EXPECT_EQ(need.object(world, "Pet"), pet);
  EXPECT_EQ(need.objectAt(world, "Canvas/FG/Pet"), pet);
  EXPECT_EQ(need.child(canvas, "FG/Pet/Towel"), towel);
  EXPECT_EQ(need.childAt(pet, 0), towel);
  EXPECT_EQ(need.component<Towel>(towel), towel->getComponent<Towel>());
  EXPECT_EQ(need.component<Towel>(pet, "Towel"), towel->getComponent<Towel>());
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

// Each missing thing gives null and exactly one line, naming where it was looked for, who asked
// (with the asker's object only when that is not where it looked) and what it wanted.
TEST_F(GuardTest, MissingThingsGiveNullAndOneLineInOneFormat) {
  const pc::Guard need(*asker);
  struct Case {
    const char* name;
    // Called once the case's own LogCapture exists, so the lookup's line lands there. Returning
    // const void* lets object and component lookups share one table.
    std::function<const void*()> lookUp;
    std::string line;
  };
  // "Canvas/Pet" fails although a Pet exists, because the path leaves out FG. For a Towel on the
  // missing Sponge, the child is reported and not the component.
  const Case cases[] = {
      {"child of another object", [&] { return need.child(pet, "Sponge"); },
       "Canvas/FG/Pet: Bather on MiniGameManager wanted child \"Sponge\" (not found)"},
      {"child of its own object", [&] { return need.child(manager, "Menus/Home"); },
       "MiniGameManager: Bather wanted child \"Menus/Home\" (not found)"},
      {"child by index", [&] { return need.childAt(pet, 1); },
       "Canvas/FG/Pet: Bather on MiniGameManager wanted child 1 (not found)"},
      {"component", [&] { return need.component<Bather>(towel); },
       "Canvas/FG/Pet/Towel: Bather on MiniGameManager wanted component Bather (not found)"},
      {"component of a missing child", [&] { return need.component<Towel>(pet, "Sponge"); },
       "Canvas/FG/Pet: Bather on MiniGameManager wanted child \"Sponge\" (not found)"},
      {"object by name", [&] { return need.object(world, "Tub"); },
       "scene: Bather on MiniGameManager wanted object \"Tub\" (not found)"},
      {"object by path", [&] { return need.objectAt(world, "Canvas/Pet"); },
       "scene: Bather on MiniGameManager wanted object \"Canvas/Pet\" (not found)"},
  };
  for (const Case& c : cases) {
    pc::test::LogCapture log(true);
    EXPECT_EQ(c.lookUp(), nullptr) << c.name;
    EXPECT_EQ(log.lines, std::vector<std::string>{"error: " + c.line}) << c.name;
  }
}

// The null stands for the result of an earlier lookup that has already logged its miss, so chained
// lookups stay quiet and pass the null on.
TEST_F(GuardTest, NullObjectIsNotReportedTwice) {
  pc::test::LogCapture log(true);
  const pc::Guard need(*asker);
  EXPECT_EQ(need.child(nullptr, "Towel"), nullptr);
  EXPECT_EQ(need.childAt(nullptr, 0), nullptr);
  EXPECT_EQ(need.component<Towel>(nullptr), nullptr);
  EXPECT_EQ(need.component<Towel>(nullptr, "Towel"), nullptr);
  EXPECT_EQ(log.lines, std::vector<std::string>{});
}

// Code with no component at hand names itself; a null object is the scene as a whole.
TEST_F(GuardTest, NamesCodeWithoutAComponentAndFreeTextWants) {
  pc::test::LogCapture log(true);
  pc::Guard("SceneTransition").missing(pet, "a state machine to play \"LoadingDepart\"");
  pc::Guard("GlobalVariables").missingInScene("a sound manager");
  // Null is reported here, unlike in component<Towel>(nullptr): this call states a miss instead of
  // looking something up, and with no object to name the line starts with "scene".
  pc::Guard("RubCream").missingComponent<Towel>(nullptr);
  EXPECT_EQ(log.errors,
            (std::vector<std::string>{
                "Canvas/FG/Pet: SceneTransition wanted a state machine to play \"LoadingDepart\" (not found)",
                "scene: GlobalVariables wanted a sound manager (not found)",
                "scene: RubCream wanted component Towel (not found)"}));
}

// Box<pc::World> keeps the pc:: inside its angle brackets; cutting at the last "::" of the whole
// text would leave "World>".
TEST(GuardTypeName, DropsNamespacesBeforeTheClassOnly) {
  EXPECT_EQ(pc::Guard::typeName(typeid(pc::World)), "World");
  EXPECT_EQ(pc::Guard::typeName(typeid(Bather)), "Bather");
  EXPECT_EQ(pc::Guard::typeName(typeid(Box<pc::World>)), "Box<pc::World>");
  EXPECT_EQ(pc::Guard::typeName(typeid(int)), "int");
}

}  // namespace
