/*
 * Draws a round picture for a sender at a given centre and radius. The sender's name is looked up
 * in a fixed table: a hit gives a portrait layered from path data in a unit circle, which one
 * transform moves and scales into place, and a miss gives a coloured disc with the first letter.
 * The disc's colour comes from a hash of the name, so it needs no stored state and agrees with the
 * colour of the name above a bubble. The markup goes into the Svg passed in, and layers are
 * appended from back to front.
 */
#include "avatars.h"

#include <array>
#include <string>

#include "text_layout.h"

namespace phonegen {
namespace {

// Hair as path data in the unit circle: what lies behind the head, and over it.
struct Hair {
    // An empty view means no such layer: fillPath then emits nothing.
    std::string_view back, front;
};

constexpr Hair kLong{
    "M-.44 -.16Q-.5 -.68 0 -.68Q.5 -.68 .44 -.16Q.54 .3 .48 .58Q.32 .66 .22 .5V.1H-.22V.5Q-.32 "
    ".66 -.48 .58Q-.54 .3 -.44 -.16Z",
    "M-.37 -.18Q-.4 -.6 0 -.58Q.38 -.58 .38 -.22Q.22 -.44 -.06 -.42Q-.24 -.36 -.37 -.18Z"};
constexpr Hair kMessy{
    "",
    "M-.37 -.14Q-.44 -.62 -.04 -.62Q.44 -.64 .38 -.12L.31 -.3L.22 -.22L.12 -.36L0 "
    "-.26L-.12 -.38L-.25 -.24Z"};
constexpr Hair kSwept{
    "", "M-.36 -.12Q-.42 -.66 .04 -.64Q.44 -.62 .37 -.12Q.32 -.44 0 -.44Q-.3 -.44 -.36 -.12Z"};
constexpr Hair kPuff{
    "M-.3 -.62a.3 .3 0 1 0 .6 0a.3 .3 0 1 0 -.6 0ZM-.4 -.5a.14 .14 0 1 0 .28 0a.14 .14 0 1 0 -.28 "
    "0ZM.12 -.5a.14 .14 0 1 0 .28 0a.14 .14 0 1 0 -.28 0Z",
    "M-.36 -.12Q-.4 -.56 0 -.56Q.4 -.56 .36 -.12Q.3 -.38 0 -.38Q-.3 -.38 -.36 -.12Z"};
// short grey hair with a beard
constexpr Hair kGrey{
    "",
    "M-.37 -.1Q-.42 -.6 0 -.6Q.42 -.6 .37 -.1Q.34 -.38 0 -.4Q-.34 -.38 -.37 -.1ZM-.33 "
    "-.02Q-.3 .34 0 .36Q.3 .34 .33 -.02Q.2 .14 0 .14Q-.2 .14 -.33 -.02Z"};
// Ready markup rather than path data, drawn inside the portrait's group, so its numbers are
// unit-circle numbers too.
constexpr std::string_view kGlasses =
    "<g fill=\"none\" stroke=\"#5a4030\" stroke-width=\".035\"><circle cx=\"-.15\" cy=\"-.1\" "
    "r=\".11\"/><circle cx=\".15\" cy=\"-.1\" r=\".11\"/><path d=\"M-.04 -.1H.04\"/></g>";

struct Portrait {
    // Slots beyond the listed names stay empty views, which portraitOf has to skip.
    std::array<std::string_view, 5> names;  // the name as each language writes it
    std::string_view background, skin, hairColour, clothes, collar;
    Hair hair;
    std::string_view extra = {};
};

// Looks as the cast table describes them, reduced to a few shapes in a unit circle.
constexpr Portrait kCast[] = {
    {{"Kara"}, "#ffd3e0", "#e0a77f", "#7a3b1f", "#6f93c8", "#ffffff", kLong},
    {{"Alex"}, "#ffe2b8", "#c99a6c", "#231c1e", "#b5473b", "#e9d9c4", kMessy},
    {{"Blake"}, "#d6e2f2", "#f2cdb0", "#e6c36a", "#444a58", "#ffffff", kSwept},
    {{"Sara"}, "#d3f2e4", "#7a4a2e", "#1d1418", "#f2a03d", "#2fb3a0", kPuff},
    {{"Max"}, "#ffe0d6", "#d9a27a", "#7a4322", "#d6453d", "#f3f0ea", kMessy},
    {{"Dad", "Pai", "Papa", "Papá", "Papà"},
     "#f2e3d0",
     "#e8b897",
     "#b8b2ad",
     "#8a5a3c",
     "#efe3d2",
     kGrey,
     kGlasses},
};

// The hash is taken modulo the length of this list, so adding or removing a colour reassigns the
// colours of most names.
constexpr std::string_view kColours[] = {"#e8638d", "#8c72c9", "#e39a3b", "#3fa98e",
                                         "#5b8bd6", "#c9466f", "#9a6bc0"};

// Matches the whole name byte for byte, case included. The result points into the constant table
// and stays valid; null means the sender has no portrait.
const Portrait* portraitOf(std::string_view sender) {
    for (const Portrait& p : kCast) {
        for (std::string_view n : p.names) {
            // Without the emptiness test, a message with no sender would match the first unused
            // name slot and get Kara's face.
            if (!n.empty() && n == sender) return &p;
        }
    }
    return nullptr;
}

// FNV-1a style: xor a byte in, then multiply. Unsigned overflow wraps by definition. Reading bytes
// as unsigned char keeps UTF-8 bytes above 127 from being sign-extended where char is signed.
size_t hashOf(std::string_view s) {
    size_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

std::string fillPath(std::string_view d, std::string_view fill) {
    if (d.empty()) return "";
    return "<path d=\"" + std::string(d) + "\" fill=\"" + std::string(fill) + "\"/>\n";
}

}  // namespace

// The view refers to a string literal, so it outlives the sender passed in.
std::string_view nameColour(std::string_view sender) {
    return kColours[hashOf(sender) % std::size(kColours)];
}

void drawAvatar(Svg& svg, const Fonts& fonts, std::string_view sender, double cx, double cy,
                double r) {
    const Portrait* p = portraitOf(sender);
    if (!p) {
        svg.circle(cx, cy, r, nameColour(sender));
        // The highlight touches the disc's top edge: its centre sits 0.1 r higher and its radius
        // is 0.9 r, so both tops lie at cy - r.
        svg.circle(cx, cy - r * 0.1, r * 0.9, "#ffffff", "opacity=\"0.12\"");
        // Decoded before the cut, so that a name starting with an accented letter yields the whole
        // letter and not its first byte.
        std::u32string name = decodeUtf8(sender);
        std::u32string initial = name.empty() ? U"?" : name.substr(0, 1);
        double size = r * 1.1;
        // The y given is the baseline; half a capital's height below the centre puts the letter in
        // the middle.
        svg.text(fonts.bold, initial, cx, cy + fonts.bold.capHeight(size) / 2, size, "#ffffff",
                 Align::Centre);
        return;
    }
    // The scale applies first and then the move, so the point (0, -1) lands at (cx, cy - r).
    std::string g =
        "<g transform=\"translate(" + num(cx) + " " + num(cy) + ") scale(" + num(r) + ")\">\n";
    g += "<circle cx=\"0\" cy=\"0\" r=\"1\" fill=\"" + std::string(p->background) + "\"/>\n";
    g += fillPath(p->hair.back, p->hairColour);
    // The shoulders close along an arc of radius 1 whose ends lie almost on the unit circle (.74²
    // + .68² = 1.01), so the clothes follow the round edge without a clip path.
    g += "<path d=\"M-.74 .68Q-.7 .36 -.26 .32H.26Q.7 .36 .74 .68A1 1 0 0 1 -.74 .68Z\" fill=\"" +
         std::string(p->clothes) + "\"/>\n";
    g += "<path d=\"M-.2 .33L0 .6L.2 .33Z\" fill=\"" + std::string(p->collar) + "\"/>\n";
    g += "<rect x=\"-.12\" y=\".06\" width=\".24\" height=\".3\" rx=\".08\" fill=\"" +
         std::string(p->skin) + "\"/>\n";
    // The same neck again in faint black as a shadow. The head ellipse reaches down to .28 and
    // covers the rest, leaving the part down to .36 in view.
    g += "<rect x=\"-.12\" y=\".06\" width=\".24\" height=\".3\" rx=\".08\" fill=\"#000000\" "
         "opacity=\".12\"/>\n";
    g += "<ellipse cx=\"0\" cy=\"-.12\" rx=\".34\" ry=\".4\" fill=\"" + std::string(p->skin) +
         "\"/>\n";
    // a simple friendly face, as small pictures want one
    g += "<circle cx=\"-.13\" cy=\"-.1\" r=\".04\" fill=\"#3a2630\"/><circle cx=\".13\" "
         "cy=\"-.1\" r=\".04\" fill=\"#3a2630\"/>\n";
    g += "<path d=\"M-.1 .08Q0 .16 .1 .08\" fill=\"none\" stroke=\"#8a3a4a\" stroke-width=\".04\" "
         "stroke-linecap=\"round\"/>\n";
    g += "<circle cx=\"-.22\" cy=\".02\" r=\".06\" fill=\"#f07a8a\" opacity=\".35\"/><circle "
         "cx=\".22\" cy=\".02\" r=\".06\" fill=\"#f07a8a\" opacity=\".35\"/>\n";
    // Has to come after the face: the fringe overlaps the forehead, and the grey hair's beard
    // starts just under the mouth.
    g += fillPath(p->hair.front, p->hairColour);
    g += std::string(p->extra) + "</g>";
    svg.raw(g);
}

}  // namespace phonegen
