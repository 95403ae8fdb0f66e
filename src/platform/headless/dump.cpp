/*
 * Collects what the scene shows, stores and has recorded into one JSON object and turns it into a
 * single line. makeDump() fills the engine's keys from the helpers first and runs the providers
 * last, so a provider's value wins over an engine value of the same name. The JSON type keeps
 * insertion order, so the order of the assignments is the order of the keys in the output.
 */
#include "platform/headless/dump.h"

#include "platform/object.h"
#include "platform/recording_audio.h"
#include "platform/scene.h"
#include "platform/services/analytics.h"
#include "platform/store/key_value_store.h"
#include "platform/ui.h"

namespace engine::headless {
namespace {
Json storeEntries(const Ports& ports) {
    Json store = Json::object();
    // Without a store port the result is still an empty object, so the key keeps its type.
    if (!ports.store) return store;
    for (const StoreEntry& e : ports.store->entries()) {
        // The integer is taken first when an entry has one; an entry with neither value is left
        // out.
        if (e.intValue) {
            store[e.key] = *e.intValue;
        } else if (e.textValue) {
            store[e.key] = *e.textValue;
        }
    }
    return store;
}

template <class Component, class Field>
Json visible(const Scene& scene, const char* fieldName, Field field, bool skipEmpty) {
    Json list = Json::array();
    for (Component* c : scene.findAllOfType<Component>()) {
        const std::string& value = c->*field;
        // Images without a picture are dropped this way, while empty texts stay in the list.
        if (skipEmpty && value.empty()) continue;
        list.push_back({{"path", c->object().path()}, {fieldName, value}});
    }
    return list;
}

Json events(const Ports& ports) {
    Json list = Json::array();
    if (ports.analytics)
        for (const std::string& name : ports.analytics->events()) list.push_back(name);
    return list;
}

Json audioOf(const RecordingAudio& audio) {
    const RecordingAudio::Channel* music = audio.channel("music");
    const RecordingAudio::Channel* effects = audio.channel("effects");
    Json played = Json::array();
    if (effects)
        for (const std::string& clip : effects->played) played.push_back(clip);
    // The music channel decides; the effects channel counts only when there is no music channel,
    // and with neither the answer is false.
    bool muted = music ? music->muted : effects && effects->muted;
    Json spoken = Json::array();
    for (const RecordingSpeech::Said& said : audio.speech.said()) spoken.push_back(said.text);
    return {{"music", music ? music->clip : std::string()},
            {"muted", muted},
            {"effects", played},
            {"spoken", spoken}};
}
}  // namespace

Json makeDump(const Scene& scene, const RecordingAudio& audio, const DumpProviders& providers) {
    Json dump = Json::object();
    dump["state"] = nullptr;
    dump["stack"] = Json::array();
    dump["store"] = storeEntries(scene.ports());
    dump["texts"] = visible<Text>(scene, "text", &Text::text, false);
    dump["images"] = visible<Image>(scene, "picture", &Image::picture, true);
    dump["events"] = events(scene.ports());
    dump["story"] = nullptr;
    dump["audio"] = audioOf(audio);
    for (const auto& [name, provide] : providers) {
        // Starts as null for each provider, so one that writes nothing puts null under its name,
        // even over an engine part.
        Json value;
        provide(value);
        dump[name] = std::move(value);
    }
    return dump;
}

std::string dumpLine(const Json& dump) {
    // An indent of -1 means no line breaks, and those inside strings are escaped.
    return dump.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::headless
