#pragma once
// The headless `dump`: one JSON object of what the game shows and holds. The engine's parts come
// from here: `store` (every entry), `texts` and `images` (every active label and picture, by
// object path), `events` (the analytics names of this run) and `audio` (from the recording
// audio: the music, mute, effects played and `spoken`, the texts said aloud). The game's parts
// come from providers that the composition root registers by name (`state`, `stack`, `story`,
// ...); a provider may also replace an engine part. Without a provider: `state` and `story` are
// null, `stack` is [].
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
class RecordingAudio;
}  // namespace engine

namespace engine::headless {

using Json = nlohmann::ordered_json;
using DumpProvider = std::function<void(Json& value)>;
using DumpProviders = std::map<std::string, DumpProvider, std::less<>>;

Json makeDump(const Scene& scene, const RecordingAudio& audio, const DumpProviders& providers);

// The dump as one line (bad UTF-8 in a text is replaced, never fatal).
std::string dumpLine(const Json& dump);

}  // namespace engine::headless
