/*
 * Compares a translation with the reference script and reports where their structure parts.
 * compareStructure pairs lines by index and hands each pair to compare, which picks the fields
 * that count for that kind of line and returns the first one that differs, or nothing. Spoken
 * texts and the shown texts of choices are left out, apart from the _PREMIUM marker. Findings for
 * differing lines are capped per script, and a difference in length is reported on its own.
 */
#include "language_checks.h"

#include <algorithm>

#include "choice_entry.h"
#include "design/content_tables.h"
#include "story/script_reader.h"

namespace storycheck {
namespace {

using lovelines::DialogueLine;

// Values ready for a message, the translation's before the reference's; compareStructure builds
// "field is X where ... has Y" from them.
struct Difference {
    std::string field, translated, reference;
};

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Names the game treats by their letters; any other speaker's name is shown as written and may
// be translated.
bool fixedName(std::string_view name) {
    // "System" is named apart from the cast lookup, so it stays fixed whatever the table holds.
    return name == "System" || lovelines::design::castMember(name) != nullptr;
}

// Numbers are compared as the player reads them, so "29" and " 29" are the same jump.
bool sameNumber(std::string_view a, std::string_view b) {
    auto x = lovelines::script::parseInt32(a), y = lovelines::script::parseInt32(b);
    // If either side is not a number the raw texts must be equal, so a broken number matches only
    // the same broken text.
    return x && y ? *x == *y : a == b;
}

// No value means "equal" in both forms of differ; this one quotes the values so that empty or
// padded texts can be seen.
std::optional<Difference> differ(const std::string& field, std::string_view translated,
                                 std::string_view reference) {
    if (translated == reference) return std::nullopt;
    return Difference{field, quoted(translated), quoted(reference)};
}

std::optional<Difference> differ(const std::string& field, int32_t translated, int32_t reference) {
    if (translated == reference) return std::nullopt;
    return Difference{field, std::to_string(translated), std::to_string(reference)};
}

// The order of the list is the order of importance: a line with a different speaker and a
// different position is reported for the speaker only.
std::optional<Difference> firstOf(std::initializer_list<std::optional<Difference>> fields) {
    for (const auto& d : fields)
        if (d) return d;
    return std::nullopt;
}

std::optional<Difference> choices(const DialogueLine& t, const DialogueLine& r) {
    // The counts must agree before the loop, which uses one index for both lists.
    if (t.options.size() != r.options.size())
        return differ("the number of entries", static_cast<int32_t>(t.options.size()),
                      static_cast<int32_t>(r.options.size()));
    for (size_t i = 0; i < t.options.size(); ++i) {
        ChoiceEntry a = splitEntry(t.options[i]), b = splitEntry(r.options[i]);
        const std::string entry = "entry " + std::to_string(i + 1) + "'s ";
        // The separators are compared too, so an entry that lost its ',' or ':' differs even where
        // the split parts look alike.
        bool sameArgument = a.action == b.action && sameNumber(a.argument, b.argument) &&
                            a.hasComma == b.hasComma && a.hasColon == b.hasColon;
        if (!sameArgument) return differ(entry + "action", a.actionPart, b.actionPart);
        if (a.premium() != b.premium())
            return Difference{entry + "_PREMIUM marker", a.premium() ? "there" : "missing",
                              b.premium() ? "there" : "missing"};
    }
    return std::nullopt;
}

std::optional<Difference> compare(const DialogueLine& t, const DialogueLine& r) {
    const std::string kind = kindOf(r);
    // The kind comes first because the same field means different things: content is a target in
    // an AutoJump line and a sound kind in a Sound line.
    if (kindOf(t) != kind) {
        return Difference{"the kind of line", kindOf(t), kind};
    }
    if (kind == "dialogue") {
        // Either name being fixed is enough, so turning "Kara" into another name is caught, and so
        // is turning a minor speaker into "Kara".
        return firstOf({fixedName(r.name) || fixedName(t.name)
                            ? differ("the speaker", t.name, r.name)
                            : std::nullopt,
                        differ("the expression", t.expression, r.expression),
                        differ("the position", t.position, r.position),
                        differ("the popup type", t.popupType, r.popupType)});
    }
    if (kind == "Options") return choices(t, r);
    if (kind == "BG") return differ("the background", t.bgIndex, r.bgIndex);
    if (kind == "Animation") return differ("the animation", t.content, r.content);
    if (kind == "AutoJump" || kind == "EndChapter") {
        if (sameNumber(t.content, r.content)) return std::nullopt;
        return differ(kind == "AutoJump" ? "the jump's target" : "the chapter", t.content,
                      r.content);
    }
    if (kind == "Item") return differ("the item", t.content, r.content);
    if (kind == "Dress")
        return firstOf({differ("the character", t.content, r.content),
                        differ("the dress", t.expression, r.expression)});
    // Any kind not handled above ends here and is compared as a sound.
    return firstOf({differ("the sound kind", t.content, r.content),
                    differ("the sound", t.expression, r.expression)});
}

}  // namespace

// The reference comes first here, while compare takes the translation first; mind the order when
// changing either call.
void compareStructure(const ChapterScript& ref, const ChapterScript& tr, Findings& findings) {
    // Pairing is purely by position, so one inserted line can make many later pairs differ; the
    // cap below keeps that readable.
    const int common = std::min(ref.count(), tr.count());
    int differing = 0;
    for (int i = 0; i < common; ++i) {
        std::optional<Difference> d =
            compare(tr.lines[static_cast<size_t>(i)], ref.lines[static_cast<size_t>(i)]);
        if (!d) continue;
        // Counting goes on past the cap for the summary: with 25 differing lines, 20 are shown and
        // the summary says 5 more.
        if (++differing > kDifferingLinesShown) continue;
        const std::string where = ref.label + ":" + std::to_string(i + 1);
        findings.error(
            tr.label, i + 1,
            d->field + " is " + d->translated + " where " + where + " has " + d->reference);
    }
    if (differing > kDifferingLinesShown)
        findings.error(tr.label, 0,
                       std::to_string(differing - kDifferingLinesShown) +
                           " more lines differ in structure from " + ref.label);
    if (ref.complete() && tr.complete() && ref.count() != tr.count())
        findings.error(tr.label, tr.count() > ref.count() ? common + 1 : tr.count(),
                       "the script has " + std::to_string(tr.count()) + " lines where " +
                           ref.label + " has " + std::to_string(ref.count()) +
                           "; a translation keeps every line in its place");
}

}  // namespace storycheck
