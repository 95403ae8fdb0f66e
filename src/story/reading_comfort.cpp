/*
 * Copies the stored reading settings onto the typewriter, boxes, labels and animation states; each
 * value is worked out from its configured base or pair, not from the one in force, so applying it
 * repeatedly does not add up.
 */
#include "story/reading_comfort.h"

#include "data/reading_settings.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "ui/text/ui_text_type_writer.h"

namespace lovelines {

void ReadingComfort::Apply() {
    const ReadingSettings settings = ReadingSettings::stored(scene()->store());
    if (typewriter) typewriter->speed = typingSpeed * typingPauseFactor(settings.speed);
    const bool large = settings.size == TextSize::Large;
    for (const Grows& g : grows) {
        if (g.object) g.object->rect.size = large ? g.large : g.normal;
        if (g.text) g.text->fontSize = large ? g.largeFont : g.normalFont;
    }
    for (const Calmed& c : calmed)
        if (c.player) c.player->states[c.state] = settings.reducedMotion ? c.calm : c.moving;
}

}  // namespace lovelines
