#include <gtest/gtest.h>

#include <optional>
#include <typeindex>

#include "platform/base/Log.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "support/LogCapture.h"

namespace {

struct First : pc::Reflected {};
struct Second : pc::Reflected {};
struct UsedAsBaseFirst : pc::Reflected {};

// Two classes registered under one name (say, classes of the same name in two namespaces): the
// name stays with the first, the second is an error, and neither class's info is freed under
// the instances and handles that point at it.
TEST(TypeRegistry, NameTakenByAnotherClassIsRefusedAndBothInfosStay) {
  auto& registry = pc::TypeRegistry::instance();
  std::size_t errors = 0;
  auto log = std::make_optional<pc::test::LogCapture>();

  const pc::TypeInfo& first = registry.add("TypeRegistryTest.Same", typeid(First));
  const pc::TypeInfo& second = registry.add("TypeRegistryTest.Same", typeid(Second));
  // A class first seen as a base has a plain info; its registration under a taken name must not
  // drop that info either.
  const pc::TypeInfo& plain = registry.of<UsedAsBaseFirst>();
  const pc::TypeInfo& renamed = registry.add("TypeRegistryTest.Same", typeid(UsedAsBaseFirst));
  errors = log->errors.size();
  log.reset();

  EXPECT_EQ(errors, 2u);
  ASSERT_EQ(registry.find("TypeRegistryTest.Same"), &first);
  EXPECT_EQ(first.type(), std::type_index(typeid(First)));
  EXPECT_EQ(registry.find(typeid(First)), &first);
  EXPECT_NE(&second, &first);
  EXPECT_EQ(second.type(), std::type_index(typeid(Second)));
  EXPECT_EQ(registry.find(typeid(Second)), &second);
  EXPECT_EQ(&renamed, &plain);
  EXPECT_EQ(registry.find(typeid(UsedAsBaseFirst)), &plain);
  EXPECT_EQ(plain.type(), std::type_index(typeid(UsedAsBaseFirst)));
}

}  // namespace

namespace {

struct NoHooks : pc::Component {};
struct EnterOnly : pc::Component {
  void onTriggerEnter(const pc::Contact2D&) override {}
};
struct EnterInherited : EnterOnly {};
struct StayAndExit : pc::Component {
  void onTriggerStay(const pc::Contact2D&) override {}
  void onTriggerExit(const pc::Contact2D&) override {}
};
class PrivateEnter : public pc::Component {
  void onTriggerEnter(const pc::Contact2D&) override {}
};
// Not a component, and registered by no other test (one registered under a name elsewhere in the
// process would carry that registration's hooks).
struct PlainReflected : pc::Reflected {};

TEST(TypeRegistry, TriggerHooksAreThoseAClassOverrides) {
  auto& r = pc::TypeRegistry::instance();
  EXPECT_EQ(r.of<NoHooks>().triggerHooks(), 0u);
  EXPECT_EQ(r.of<EnterOnly>().triggerHooks(), unsigned{pc::kTriggerEnter});
  EXPECT_EQ(r.of<EnterInherited>().triggerHooks(), unsigned{pc::kTriggerEnter});
  EXPECT_EQ(r.of<StayAndExit>().triggerHooks(), unsigned{pc::kTriggerStay | pc::kTriggerExit});
  // An override that cannot be seen from outside is taken as a handler of that event.
  EXPECT_EQ(r.of<PrivateEnter>().triggerHooks(), unsigned{pc::kTriggerEnter});
  EXPECT_EQ(r.of<PlainReflected>().triggerHooks(), 0u);
}

struct Ticking : pc::Component {
  void update() override {}
};
struct TickingInherited : Ticking {};
struct Moving : pc::Component {
  void fixedUpdate() override {}
  void animate(float) override {}
};
class PrivateUpdate : public pc::Component {
  void update() override {}
};

// The frame calls update, fixedUpdate and animate only on the classes that have them; one it
// cannot see counts as had.
TEST(TypeRegistry, FrameHooksAreThoseAClassOverrides) {
  auto& r = pc::TypeRegistry::instance();
  EXPECT_EQ(r.of<NoHooks>().frameHooks(), 0u);
  EXPECT_EQ(r.of<EnterOnly>().frameHooks(), 0u);
  EXPECT_EQ(r.of<Ticking>().frameHooks(), unsigned{pc::kUpdate});
  EXPECT_EQ(r.of<TickingInherited>().frameHooks(), unsigned{pc::kUpdate});
  EXPECT_EQ(r.of<Moving>().frameHooks(), unsigned{pc::kFixedUpdate | pc::kAnimate});
  EXPECT_EQ(r.of<PrivateUpdate>().frameHooks(), unsigned{pc::kUpdate});
  EXPECT_EQ(r.of<PlainReflected>().frameHooks(), 0u);
}

}  // namespace
