/*
 * Lays out a list once per request: SetSizeAndChildern starts a routine that waits for the end of
 * the frame, measures the first child, sizes the container from that and then places the children
 * one by one.
 */
#include "app/DynamicContentSize.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"

namespace game {

void DynamicContentSize::SetSizeAndChildern() { startRoutine(WaitAndDoWork()); }

pc::Routine DynamicContentSize::WaitAndDoWork() {
  co_await pc::EndOfFrame{};
  pc::SceneObject& container = object();
  const std::size_t n = container.childCount();
  // An empty container keeps its size; the code below needs a first child to measure.
  if (n == 0) co_return;
  const float count = static_cast<float>(n);
  pc::SceneObject& first = *container.child(0);
  first.setLocalScale({1, 1, 1});
  if (isVertical) {
    container.setSizeDelta({container.sizeDelta().x, 1});
    itemSize = first.sizeDelta().y;
    const float height = (count + 1) * itemSpacing + count * itemSize;
    const float width = container.sizeDelta().x;
    container.setSizeDelta({width, height});
    // Centre of the first item, counted from the container's middle. Three items of 100 with
    // spacing 10 give height 340 and y = 110, 0, -110.
    float y = height * 0.5f - itemSpacing - itemSize * 0.5f;
    for (const auto& child : container.children()) {
      child->setLocalScale({1, 1, 1});
      child->setSizeDelta({width, itemSize});
      child->setLocalPosition({0, y, 0});
      y -= itemSpacing + itemSize;
    }
  } else {
    container.setSizeDelta({1, container.sizeDelta().y});
    itemSize = first.sizeDelta().x;
    const float width = (count + 1) * itemSpacing + count * itemSize;
    const float height = container.sizeDelta().y;
    container.setSizeDelta({width, height});
    // Starts at the right edge: two items of 50 with spacing 10 give width 130 and x = 30, then
    // -30.
    float x = width * 0.5f - itemSpacing - itemSize * 0.5f;
    for (const auto& child : container.children()) {
      child->setLocalScale({1, 1, 1});
      child->setSizeDelta({itemSize, height});
      child->setLocalPosition({x, 0, 0});
      x -= itemSpacing + itemSize;
    }
  }
}

PC_REGISTER_TYPE(DynamicContentSize, [](pc::TypeBuilder<DynamicContentSize>& t) {
  t.field("isVertical", &DynamicContentSize::isVertical)
      .field("itemSpacing", &DynamicContentSize::itemSpacing)
      .field("itemSize", &DynamicContentSize::itemSize)
      .op("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern);
});

}  // namespace game
