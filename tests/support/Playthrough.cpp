/*
 * Gathers runner options, plays a script through AppRunner::run and parses the trace file it
 * leaves into lines that tests can query. The setters change options_ or write straight to the
 * store file, so they belong before run(). Options and folder are shared by all runs of one
 * Playthrough, so a later run finds the store as the earlier one left it.
 */
#include "support/Playthrough.h"

#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/shell/AppRunner.h"

namespace pc::test {

std::string TraceLine::text(std::string_view member) const {
  const Json* m = json.find(member);
  if (!m) return {};
  const auto s = m->getString();
  return s ? std::string(*s) : std::string();
}

std::vector<std::string> PlaythroughResult::logTexts(std::string_view level) const {
  std::vector<std::string> out;
  for (const auto& l : trace)
    if (l.event == "log" && (level.empty() || l.text("level") == level)) out.push_back(l.text("text"));
  return out;
}

bool PlaythroughResult::logged(std::string_view part) const {
  for (const auto& t : logTexts())
    if (t.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> PlaythroughResult::scenes() const {
  std::vector<std::string> out;
  for (const auto& l : trace)
    if (l.event == "scene") out.push_back(l.text("name"));
  return out;
}

// The pointer leads into trace, so it is good only while this result lives and its trace is
// unchanged. As text() gives "" for a missing member, an empty value also matches lines without
// that member.
const TraceLine* PlaythroughResult::find(std::string_view event, std::string_view member,
                                         std::string_view value) const {
  for (const auto& l : trace)
    if (l.event == event && l.text(member) == value) return &l;
  return nullptr;
}

bool PlaythroughResult::has(std::string_view event, std::string_view member, std::string_view value) const {
  return find(event, member, value) != nullptr;
}

// The fixed seed and clock keep runs repeatable. dataDir and trace must stay set, since dataDir()
// and run() dereference them unchecked.
Playthrough::Playthrough() {
  options_.headless = true;
  options_.dataDir = dir_.path() / "data";
  options_.trace = dir_.path() / "trace.jsonl";
  options_.seed = 1;
  options_.now = DateTime{2024, 6, 1, 10, 0, 0};
}

Playthrough& Playthrough::scene(std::string_view name) {
  return sceneFile(std::filesystem::path(PETCARE_ASSET_DIR) / "scenes" / (std::string(name) + ".json"));
}

Playthrough& Playthrough::sceneFile(std::filesystem::path file) {
  options_.sceneFile = std::move(file);
  return *this;
}

Playthrough& Playthrough::pet(int index) {
  options_.pet = index;
  return *this;
}

// The store is opened, flushed and closed within the call, so the value is in the file before the
// runner or the next helper opens it.
Playthrough& Playthrough::storeInt(std::string_view key, int value) {
  auto store = openStore();
  store->setInt(key, value);
  (void)store->flush();
  return *this;
}

Playthrough& Playthrough::storeText(std::string_view key, std::string value) {
  auto store = openStore();
  store->setString(key, std::move(value));
  (void)store->flush();
  return *this;
}

Playthrough& Playthrough::beforeEachRun(std::function<void()> reset) {
  reset_ = std::move(reset);
  return *this;
}

std::unique_ptr<KeyValueStore> Playthrough::openStore() const { return KeyValueStore::openFile(options_.storeFile()); }

PlaythroughResult Playthrough::run(const std::filesystem::path& script) {
  if (reset_) reset_();
  options_.script = script;
  PlaythroughResult r;
  std::ostringstream err;
  Log::setStderrEcho(false);
  r.status = AppRunner::run(options_, err);
  Log::setStderrEcho(true);
  r.err = err.str();
  std::ifstream in(*options_.trace);
  std::string text;
  while (std::getline(in, text)) {
    auto parsed = Json::parse(text);
    // A line that is not valid JSON is skipped, so trace may hold fewer entries than the file has
    // lines.
    if (!parsed) continue;
    TraceLine line;
    line.json = std::move(parsed).value();
    // A missing "t" or "frame", or one of the wrong type, reads as 0.
    if (const Json* t = line.json.find("t")) line.t = t->getNumber().value_or(0);
    if (const Json* f = line.json.find("frame")) line.frame = f->getInt<std::int64_t>().value_or(0);
    // text() looks in line.json, so the parsed value has to be moved in before this.
    line.event = line.text("event");
    r.trace.push_back(std::move(line));
  }
  // The second reset keeps this run's process-wide state from reaching whatever the test does
  // next.
  if (reset_) reset_();
  return r;
}

PlaythroughResult Playthrough::runText(std::string_view script) {
  // The counter goes up before use, giving script-1.txt, then script-2.txt, so earlier scripts are
  // not overwritten.
  return run(dir_.write("script-" + std::to_string(++scripts_) + ".txt", script));
}

}  // namespace pc::test
