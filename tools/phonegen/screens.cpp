/*
 * Builds a whole phone picture as SVG text from a conversation, a frame and the fonts. parseFrame
 * cuts the frame file into what lies under the screen content and what lies over it; renderPhone
 * puts one of three looks between the two, chosen by the picture's name. The two chat looks share
 * drawChat, which first lays out the bubbles, then decides which fit and only then draws them; the
 * call look places its text itself. Invented details such as clock times come from hashes, so the
 * same input gives the same picture.
 */
#include "screens.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "avatars.h"
#include "text_layout.h"

namespace phonegen {
namespace {

// The leading space in the key keeps "x" from matching inside "rx" and "width" inside
// "stroke-width". The value is copied because strtod needs a terminated string; it stops at the
// closing quote.
std::optional<double> attribute(std::string_view tag, std::string_view name) {
    std::string key = " " + std::string(name) + "=\"";
    size_t at = tag.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    return std::strtod(std::string(tag.substr(at + key.size(), 24)).c_str(), nullptr);
}

// The tag from its '<' through the next '>', or an empty view if it never ends; attribute() then
// finds nothing in it and parseFrame reports the frame as incomplete.
std::string_view tagAt(std::string_view svg, size_t at) {
    size_t end = svg.find('>', at);
    return end == std::string_view::npos ? std::string_view{} : svg.substr(at, end - at + 1);
}

size_t hashOf(std::string_view s, size_t seed = 2166136261u) {
    for (unsigned char c : s) seed = (seed ^ c) * 16777619u;
    return seed;
}

// Clock times are made up but steady: the same picture always shows the same times.
std::u32string clockText(int minutes) {
    // Times may run past midnight: 1445 minutes become 5 and show as 00:05.
    minutes %= 24 * 60;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, minutes % 60);
    return decodeUtf8(buf);
}

// One time per message, including those with empty text, so that indexes match c.messages. The
// first falls between 08:00 and 20:59 (480 plus 0 to 779 minutes) and hangs on the picture name
// alone; each later one adds 1 to 3 minutes, depending on its text.
std::vector<int> messageTimes(const Conversation& c) {
    int t = 8 * 60 + static_cast<int>(hashOf(c.picture) % (13 * 60));
    std::vector<int> out;
    for (size_t i = 0; i < c.messages.size(); ++i) {
        if (i > 0) t += 1 + static_cast<int>(hashOf(c.messages[i].text) % 3);
        out.push_back(t);
    }
    return out;
}

// Shortens from the end until text and ellipsis fit together, then drops spaces so that none
// stands before the ellipsis. If nothing fits, the ellipsis alone is returned, even when it is
// wider than the limit.
std::u32string ellipsize(const Font& font, std::u32string text, double size, double maxWidth) {
    if (font.width(text, size) <= maxWidth) return text;
    while (!text.empty() && font.width(text + U"\u2026", size) > maxWidth) text.pop_back();
    while (!text.empty() && text.back() == U' ') text.pop_back();
    return text + U"\u2026";
}

// The people on the other end, in order of first message.
std::vector<std::string> partners(const Conversation& c) {
    std::vector<std::string> out;
    for (const Message& m : c.messages) {
        if (isOutgoing(m) || m.sender.empty()) continue;
        bool seen = false;
        for (const std::string& s : out) seen = seen || s == m.sender;
        if (!seen) out.push_back(m.sender);
    }
    // With only outgoing or unnamed messages, the first sender stands in, so the result is empty
    // only for a conversation without messages.
    if (out.empty() && !c.messages.empty()) out.push_back(c.messages.front().sender);
    return out;
}

// Joins the partners with commas, as in "Alex, Sara"; callers shorten it to the room they have.
std::u32string titleOf(const Conversation& c) {
    std::string title;
    for (const std::string& p : partners(c)) title += (title.empty() ? "" : ", ") + p;
    return decodeUtf8(title);
}

const char kHandset[] =
    "M-31 -40C-25 -45 -16 -43 -12 -35L-4 -19C0 -11 -2 -5 -8 -1L-13 3C-7 15 3 25 15 31L19 26C23 "
    "20 31 18 37 22L53 30C61 34 62 44 56 50L48 57C38 66 18 64 -2 50C-22 36 -39 15 -46 -6C-51 -23 "
    "-44 -33 -31 -40Z";

// The transforms apply from right to left: the shape is first shifted by (-4, -8) to bring its
// middle to the origin, then scaled, turned and moved. That way it turns around its own middle and
// not around a corner of the path.
void handset(Svg& svg, double cx, double cy, double scale, double turn, std::string_view fill) {
    svg.path(kHandset, fill,
             "transform=\"translate(" + num(cx) + " " + num(cy) + ") rotate(" + num(turn) +
                 ") scale(" + num(scale) + ") translate(-4 -8)\"");
}

void statusBar(Svg& svg, const Fonts& fonts, const Rect& s, int minutes, std::string_view colour) {
    const std::string c(colour);
    svg.text(fonts.bold, clockText(minutes), s.x + 62, s.y + 64, 26, colour);
    double x = s.x + s.w - 160, base = s.y + 64;
    // Four signal bars 8, 12, 16 and 20 high; y shrinks by as much as the height grows, so that
    // they stand on one line.
    for (int i = 0; i < 4; ++i) svg.rect(x + i * 9, base - 8 - i * 4, 6, 8 + i * 4, 1.5, colour);
    double wx = x + 62, wy = base - 1;
    // The fan's sides run 15 across and 15 up from its lower tip, about 21.2 long, which is why an
    // arc of radius 21 closes it evenly.
    svg.path("M" + num(wx) + " " + num(wy) + "L" + num(wx - 15) + " " + num(wy - 15) +
                 "A21 21 0 0 1 " + num(wx + 15) + " " + num(wy - 15) + "Z",
             colour);
    double bx = x + 92;
    svg.rect(bx, base - 19, 38, 19, 5, "none", "stroke=\"" + c + "\" stroke-width=\"2.5\"");
    svg.rect(bx + 4, base - 15, 25, 11, 2, colour);
    svg.rect(bx + 40, base - 13, 4, 7, 1.5, colour);
}

void backChevron(Svg& svg, double x, double y, std::string_view colour) {
    svg.path("M" + num(x + 13) + " " + num(y - 19) + "L" + num(x) + " " + num(y) + "L" +
                 num(x + 13) + " " + num(y + 19),
             "none",
             "stroke=\"" + std::string(colour) +
                 "\" stroke-width=\"6\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
}

// Filled by position in the looks below, so the order of the fields matters. An empty inStroke
// means no outline, and timeOut is used only when the time sits inside the bubble.
struct Style {
    bool insideTime;  // the time sits in the bubble's corner (messenger) or below it (messages)
    bool avatars;     // small faces beside incoming bubbles
    std::string_view inFill, inStroke, inText, outFill, outText, timeIn, timeOut;
};

// message points into the conversation, which has to outlive the bubble. height is the bubble
// itself; block is the whole vertical step to the next one, with the gap and any name or time
// drawn outside it.
struct Bubble {
    const Message* message = nullptr;
    bool out = false, name = false, time = false;
    std::u32string clock;
    std::vector<std::u32string> lines;
    double textWidth = 0, width = 0, height = 0, block = 0;
};

// Measures in the frame's units. layoutBubble reserves room with them and drawBubble places text
// with them, so a change affects both.
constexpr double kSize = 30, kLine = 40, kPadX = 26, kPadTop = 20, kPadBottom = 22;
constexpr double kNameSize = 21, kTimeSize = 19, kGap = 14;

// Fills in the lines and sizes. It reads name, time and clock, so those must be set beforehand,
// and drawBubble repeats the same offsets when it draws.
void layoutBubble(Bubble& b, const Fonts& fonts, const Style& style, double maxText) {
    const Font& f = fonts.regular;
    b.lines = wrap(decodeUtf8(b.message->text), maxText,
                   [&](std::u32string_view s) { return f.width(s, kSize); });
    // At least one line has to exist: lines.size() - 1 below is unsigned and would wrap to a huge
    // number, and drawChat takes lines.back().
    if (b.lines.empty()) b.lines.emplace_back();
    for (const auto& l : b.lines) b.textWidth = std::max(b.textWidth, f.width(l, kSize));
    double inner = b.textWidth;
    if (b.name && style.insideTime) {
        inner = std::max(inner, fonts.bold.width(decodeUtf8(b.message->sender), kNameSize));
    }
    if (style.insideTime) inner = std::max(inner, f.width(b.clock, kTimeSize) + 8);
    b.width = inner + kPadX * 2;
    // Only the steps between baselines count as full lines. Three lines with a cap height of 21
    // give 20 + 21 + 80 + 9 + 22 = 152.
    b.height = kPadTop + f.capHeight(kSize) + (b.lines.size() - 1) * kLine + 9 + kPadBottom;
    // These 30 are the step drawBubble adds to the first baseline below an inside name, and the 22
    // make room for the time in the corner.
    if (b.name && style.insideTime) b.height += 30;
    if (style.insideTime) b.height += 22;
    b.block = b.height + kGap;
    // Room outside the bubble goes into block and not height, so that the background keeps its
    // size while the next bubble moves down.
    if (b.name && !style.insideTime) b.block += 30;
    if (b.time && !style.insideTime) b.block += 30;
}

void drawBubble(Svg& svg, const Fonts& fonts, const Style& style, const Bubble& b, const Rect& s,
                double top) {
    const Font& f = fonts.regular;
    const double margin = 28, avatarSpace = style.avatars ? 62 : 0;
    // Outgoing bubbles are set from the right edge and incoming ones from the left, with 62 more
    // where faces stand beside them.
    double x = b.out ? s.x + s.w - margin - b.width : s.x + margin + avatarSpace;
    double y = top;
    std::u32string sender = decodeUtf8(b.message->sender);
    if (b.name && !style.insideTime) {
        svg.text(fonts.bold, sender, x + 10, y + 20, kNameSize, nameColour(b.message->sender));
        y += 30;
    }
    // The corner nearest the speaker is tighter, 8 instead of 30: bottom right for outgoing,
    // bottom left for incoming.
    double tl = 30, tr = 30, br = b.out ? 8 : 30, bl = b.out ? 30 : 8;
    // A faint copy 3 lower serves as the shadow, so it must be drawn before the bubble.
    svg.path(roundedRect(x, y + 3, b.width, b.height, tl, tr, br, bl), "#43204c",
             "opacity=\"0.06\"");
    svg.path(roundedRect(x, y, b.width, b.height, tl, tr, br, bl),
             b.out ? style.outFill : style.inFill,
             b.out || style.inStroke.empty()
                 ? ""
                 : "stroke=\"" + std::string(style.inStroke) + "\" stroke-width=\"2\"");
    // b.time marks the last bubble of a run, so a sender who writes three in a row gets one face,
    // level with the bottom of the third.
    if (style.avatars && !b.out && b.time) {
        drawAvatar(svg, fonts, b.message->sender, s.x + margin + 26, y + b.height - 26, 26);
    }
    double base = y + kPadTop + f.capHeight(kSize);
    if (b.name && style.insideTime) {
        svg.text(fonts.bold, sender, x + kPadX, y + kPadTop + fonts.bold.capHeight(kNameSize),
                 kNameSize, nameColour(b.message->sender));
        base += 30;
    }
    for (const auto& line : b.lines) {
        svg.text(f, line, x + kPadX, base, kSize, b.out ? style.outText : style.inText);
        base += kLine;
    }
    if (style.insideTime) {
        svg.text(f, b.clock, x + b.width - kPadX + 6, y + b.height - 16, kTimeSize,
                 b.out ? style.timeOut : style.timeIn, Align::Right);
    } else if (b.time) {
        double tx = b.out ? x + b.width - 8 : x + 8;
        // The baseline lies 26 below the bubble, within the 30 that layoutBubble added to block.
        svg.text(f, b.clock, tx, y + b.height + 26, kTimeSize, style.timeIn,
                 b.out ? Align::Right : Align::Left);
    }
}

// Bubbles top down when they fit; otherwise the latest ones, as a chat scrolled to its end.
void drawChat(Svg& svg, const Fonts& fonts, const Style& style, const Conversation& c,
              const Rect& s, double top, double bottom) {
    // Names are drawn only when more than one person writes from the other end; otherwise the
    // header already says who it is.
    const bool group = partners(c).size() > 1;
    const std::vector<int> times = messageTimes(c);
    std::vector<Bubble> bubbles;
    for (size_t i = 0; i < c.messages.size(); ++i) {
        const Message& m = c.messages[i];
        // Messages without text get no bubble, but they still count for the header's names and
        // move the clock on, which is why times is indexed by i and not by bubble.
        if (m.text.empty()) continue;
        Bubble b;
        b.message = &m;
        b.out = isOutgoing(m);
        b.clock = clockText(times[i]);
        // Compared with the last bubble kept, so a skipped empty message does not break a run.
        bool firstOfRun = bubbles.empty() || bubbles.back().message->sender != m.sender;
        b.name = group && !b.out && firstOfRun;
        bubbles.push_back(std::move(b));
    }
    // A second pass, because whether a bubble ends its run depends on the one after it. It must
    // precede layoutBubble, which reserves room for the time.
    for (size_t i = 0; i < bubbles.size(); ++i) {
        bubbles[i].time =
            i + 1 == bubbles.size() || bubbles[i + 1].message->sender != bubbles[i].message->sender;
    }
    // Widest line of text. On a screen 600 wide this is 396 - 52 = 344, or 304 with faces.
    const double maxText = s.w * 0.66 - kPadX * 2 - (style.avatars ? 40 : 0);
    for (Bubble& b : bubbles) layoutBubble(b, fonts, style, maxText);

    double total = 0;
    // Collects from the newest message backwards. With 500 of room and blocks of 200, 180 and 160,
    // the last two make 340 and the first would make 540, so first ends at 1.
    size_t first = bubbles.size();
    while (first > 0 && total + bubbles[first - 1].block <= bottom - top) {
        total += bubbles[--first].block;
    }
    // A single message taller than the whole chat keeps what fits and ends with an ellipsis.
    if (first == bubbles.size() && !bubbles.empty()) {
        // Reached only when not even the newest block fits. Each line removed gives back exactly
        // kLine in height and block, and one line is always kept for the ellipsis.
        Bubble& b = bubbles.back();
        while (b.lines.size() > 1 && b.block > bottom - top) {
            b.lines.pop_back();
            b.height -= kLine;
            b.block -= kLine;
        }
        std::u32string& last = b.lines.back();
        while (!last.empty() && fonts.regular.width(last + U"\u2026", kSize) > maxText)
            last.pop_back();
        last += U"\u2026";
        b.textWidth = std::max(b.textWidth, fonts.regular.width(last, kSize));
        // The added ellipsis can make the last line the longest, so the bubble may have to grow to
        // hold it.
        b.width = std::max(b.width, b.textWidth + kPadX * 2);
        first = bubbles.size() - 1;
        total = b.block;
    }
    // Starts at the top if all bubbles are shown; otherwise the last block ends exactly at the
    // bottom.
    double y = first == 0 ? top : bottom - total;
    for (size_t i = first; i < bubbles.size(); ++i) {
        drawBubble(svg, fonts, style, bubbles[i], s, y);
        y += bubbles[i].block;
    }
}

// Draws one large face, or up to three overlapping ones for a group, and returns through right
// where the title may begin.
void headerAvatars(Svg& svg, const Fonts& fonts, const std::vector<std::string>& people, double x,
                   double y, double& right) {
    if (people.size() <= 1) {
        drawAvatar(svg, fonts, people.empty() ? "" : people.front(), x + 40, y, 40);
        right = x + 80;
        return;
    }
    size_t n = std::min<size_t>(people.size(), 3);
    for (size_t i = 0; i < n; ++i) {
        double cx = x + 30 + i * 34;
        // A white disc of 32 under a face of 29 leaves a ring of 3, which separates faces that
        // stand only 34 apart.
        svg.circle(cx, y, 32, "#ffffff");
        drawAvatar(svg, fonts, people[i], cx, y, 29);
    }
    right = x + 60 + (n - 1) * 34;
}

// The plain message look: white header, time below the bubbles, no faces beside them. The
// gradients are defined first and used by id; messengerLook reuses some of these ids, which works
// because a picture contains only one look.
void messagesLook(Svg& svg, const Fonts& fonts, const Conversation& c, const Rect& s) {
    svg.raw(
        "<defs><linearGradient id=\"psBg\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop "
        "offset=\"0\" stop-color=\"#fff8fa\"/><stop offset=\"1\" stop-color=\"#f5eefc\"/>"
        "</linearGradient><linearGradient id=\"psOut\" x1=\"0%\" y1=\"0%\" x2=\"0%\" "
        "y2=\"100%\"><stop offset=\"0\" stop-color=\"#f48aab\"/><stop offset=\"1\" "
        "stop-color=\"#e0608b\"/></linearGradient></defs>");
    svg.path(roundedRect(s.x, s.y, s.w, s.h, s.r, s.r, s.r, s.r), "url(#psBg)");
    const double header = 232;
    svg.path(roundedRect(s.x, s.y, s.w, header, s.r, s.r, 0, 0), "#ffffff");
    svg.rect(s.x, s.y + header, s.w, 2, 0, "#f0e2ea");
    std::vector<int> times = messageTimes(c);
    // The status bar agrees with the newest message; without messages it shows 09:00.
    statusBar(svg, fonts, s, times.empty() ? 9 * 60 : times.back(), "#43204c");
    const double hy = s.y + 164;
    backChevron(svg, s.x + 32, hy, "#e8638d");
    double right = 0;
    headerAvatars(svg, fonts, partners(c), s.x + 64, hy, right);
    // Needs right from headerAvatars. The 100 kept free at the screen's edge hold the handset and
    // a gap before it.
    std::u32string title = ellipsize(fonts.bold, titleOf(c), 32, s.x + s.w - 100 - (right + 18));
    svg.text(fonts.bold, title, right + 18, hy + fonts.bold.capHeight(32) / 2, 32, "#43204c");
    handset(svg, s.x + s.w - 62, hy, 0.42, 0, "#e8638d");

    Style style{false,         false,     "#ffffff", "#eadbe6", "#3b2440",
                "url(#psOut)", "#ffffff", "#a58fab", "#a58fab"};
    // The chat ends 150 above the screen's bottom and the input bar starts at 126, so 24 stay free
    // between them.
    drawChat(svg, fonts, style, c, s, s.y + header + 30, s.y + s.h - 150);

    const double by = s.y + s.h - 126;
    // Ends 102 before the right edge, while the round button reaches to 95, which leaves a gap of
    // 7.
    svg.rect(s.x + 26, by, s.w - 128, 70, 35, "#ffffff", "stroke=\"#eadbe6\" stroke-width=\"2\"");
    svg.circle(s.x + s.w - 60, by + 35, 35, "url(#psOut)");
    svg.path("M" + num(s.x + s.w - 76) + " " + num(by + 22) + "L" + num(s.x + s.w - 40) + " " +
                 num(by + 35) + "L" + num(s.x + s.w - 76) + " " + num(by + 48) + "L" +
                 num(s.x + s.w - 70) + " " + num(by + 35) + "Z",
             "#ffffff", "stroke=\"#ffffff\" stroke-width=\"3\" stroke-linejoin=\"round\"");
}

// The messenger look: coloured header, hearts behind the chat, faces beside incoming bubbles and
// the time inside each bubble. It follows the same order as messagesLook, with the background
// first, then header, chat and input bar.
void messengerLook(Svg& svg, const Fonts& fonts, const Conversation& c, const Rect& s) {
    svg.raw(
        "<defs><linearGradient id=\"psBg\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop "
        "offset=\"0\" stop-color=\"#efe8ff\"/><stop offset=\"1\" stop-color=\"#fde7f0\"/>"
        "</linearGradient><linearGradient id=\"psHead\" x1=\"0%\" y1=\"0%\" x2=\"100%\" "
        "y2=\"0%\"><stop offset=\"0\" stop-color=\"#8c72c9\"/><stop offset=\"1\" "
        "stop-color=\"#e8638d\"/></linearGradient><linearGradient id=\"psOut\" x1=\"0%\" "
        "y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop offset=\"0\" stop-color=\"#a68be0\"/><stop "
        "offset=\"1\" stop-color=\"#8a6fcf\"/></linearGradient></defs>");
    svg.path(roundedRect(s.x, s.y, s.w, s.h, s.r, s.r, s.r, s.r), "url(#psBg)");
    // faint hearts on the chat wallpaper
    const double hearts[][3] = {{0.15, 0.3, 40},  {0.8, 0.4, 56},  {0.3, 0.62, 34},
                                {0.72, 0.75, 44}, {0.2, 0.86, 50}, {0.55, 0.52, 30}};
    // Each entry holds a position as a share of the screen's width and height, then a size in
    // percent, so the hearts spread over a screen of another size while keeping their own.
    for (const auto& h : hearts) {
        double cx = s.x + s.w * h[0], cy = s.y + s.h * h[1], k = h[2] / 100;
        svg.path(
            "M0 42C-62 0 -50 -46 -24 -46C-8 -46 0 -34 0 -24C0 -34 8 -46 24 -46C50 -46 62 0 0 42Z",
            "#ffffff",
            "opacity=\"0.5\" transform=\"translate(" + num(cx) + " " + num(cy) + ") scale(" +
                num(k) + ")\"");
    }
    const double header = 232;
    svg.path(roundedRect(s.x, s.y, s.w, header, s.r, s.r, 0, 0), "url(#psHead)");
    std::vector<int> times = messageTimes(c);
    statusBar(svg, fonts, s, times.empty() ? 9 * 60 : times.back(), "#ffffff");
    const double hy = s.y + 164;
    backChevron(svg, s.x + 32, hy, "#ffffff");
    double right = 0;
    headerAvatars(svg, fonts, partners(c), s.x + 64, hy, right);
    std::u32string title = ellipsize(fonts.bold, titleOf(c), 32, s.x + s.w - 110 - (right + 18));
    svg.text(fonts.bold, title, right + 18, hy + fonts.bold.capHeight(32) / 2, 32, "#ffffff");
    // a video camera
    double vx = s.x + s.w - 92, vy = hy - 14;
    svg.rect(vx, vy, 34, 28, 7, "#ffffff");
    svg.path("M" + num(vx + 38) + " " + num(vy + 10) + "L" + num(vx + 52) + " " + num(vy + 2) +
                 "V" + num(vy + 26) + "L" + num(vx + 38) + " " + num(vy + 18) + "Z",
             "#ffffff", "stroke=\"#ffffff\" stroke-width=\"2\" stroke-linejoin=\"round\"");

    // inStroke is empty, so incoming bubbles have no outline here.
    Style style{true,          true,      "#ffffff", "",       "#3b2440",
                "url(#psOut)", "#ffffff", "#a58fab", "#efe6ff"};
    drawChat(svg, fonts, style, c, s, s.y + header + 30, s.y + s.h - 150);

    const double by = s.y + s.h - 126;
    svg.circle(s.x + 62, by + 35, 33, "#b9a3e8");
    svg.path("M" + num(s.x + 62) + " " + num(by + 21) + "V" + num(by + 49) + "M" + num(s.x + 48) +
                 " " + num(by + 35) + "H" + num(s.x + 76),
             "none", "stroke=\"#ffffff\" stroke-width=\"5\" stroke-linecap=\"round\"");
    svg.rect(s.x + 108, by, s.w - 140, 70, 35, "#ffffff", "stroke=\"#e4d9fb\" stroke-width=\"2\"");
    svg.path(
        "M0 42C-62 0 -50 -46 -24 -46C-8 -46 0 -34 0 -24C0 -34 8 -46 24 -46C50 -46 62 0 0 42Z",
        "#e8638d",
        "transform=\"translate(" + num(s.x + s.w - 72) + " " + num(by + 35) + ") scale(0.32)\"");
}

// An incoming call: a large face and name, the messages as centred captions and two round buttons.
// It uses neither bubbles nor drawChat, and only the first partner appears.
void callLook(Svg& svg, const Fonts& fonts, const Conversation& c, const Rect& s) {
    svg.raw(
        "<defs><linearGradient id=\"psBg\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\"><stop "
        "offset=\"0\" stop-color=\"#2a1640\"/><stop offset=\"0.55\" stop-color=\"#6a3670\"/><stop "
        "offset=\"1\" stop-color=\"#c9466f\"/></linearGradient><radialGradient id=\"psGlow\" "
        "cx=\"50%\" cy=\"50%\" r=\"50%\"><stop offset=\"0\" stop-color=\"#ffb3cd\" "
        "stop-opacity=\"0.45\"/><stop offset=\"1\" stop-color=\"#ffb3cd\" "
        "stop-opacity=\"0\"/></radialGradient></defs>");
    svg.path(roundedRect(s.x, s.y, s.w, s.h, s.r, s.r, s.r, s.r), "url(#psBg)");
    const double cx = s.x + s.w / 2, ay = s.y + 420;
    svg.circle(cx, ay, 300, "url(#psGlow)");
    std::vector<int> times = messageTimes(c);
    // The first message's time, where the chat looks take the last.
    statusBar(svg, fonts, s, times.empty() ? 9 * 60 : times.front(), "#ffffff");
    svg.circle(cx, ay, 176, "#ffffff", "opacity=\"0.07\"");
    svg.circle(cx, ay, 154, "#ffffff", "opacity=\"0.1\"");
    std::vector<std::string> people = partners(c);
    std::string caller = people.empty() ? "" : people.front();
    svg.circle(cx, ay, 134, "#ffffff", "opacity=\"0.85\"");
    drawAvatar(svg, fonts, caller, cx, ay, 128);
    std::u32string name = ellipsize(fonts.bold, decodeUtf8(caller), 54, s.w - 80);
    svg.text(fonts.bold, name, cx, s.y + 670, 54, "#ffffff", Align::Centre);
    double base = s.y + 728;
    for (const Message& m : c.messages) {
        for (const auto& line : wrap(decodeUtf8(m.text), s.w - 120, [&](std::u32string_view t) {
                 return fonts.regular.width(t, 30);
             })) {
            // Baselines run 728, 768, 808, 848 and 888 below the screen's top, so five lines fit.
            // The break leaves only the inner loop, but base stays past the limit and later
            // messages draw nothing either.
            if (base > s.y + 900) break;
            svg.text(fonts.regular, line, cx, base, 30, "#ffe3ec", Align::Centre);
            base += 40;
        }
    }
    const double by = s.y + 1070;
    const double decline = s.x + 170, accept = s.x + s.w - 170;
    // Only the accept button gets this wider halo; it goes under the shadow and the button, which
    // are drawn after it.
    svg.circle(accept, by, 86, "#34c77b", "opacity=\"0.18\"");
    svg.circle(decline, by + 6, 64, "#000000", "opacity=\"0.18\"");
    svg.circle(accept, by + 6, 64, "#000000", "opacity=\"0.18\"");
    svg.circle(decline, by, 64, "#ef4b5f");
    svg.circle(accept, by, 64, "#34c77b");
    // The same handset serves both buttons; turned by 135 degrees it reads as hanging up.
    handset(svg, decline, by, 0.5, 135, "#ffffff");
    handset(svg, accept, by, 0.5, 0, "#ffffff");
}

}  // namespace

// Finds the parts by plain text search, not by parsing XML, so the frame must spell these tags
// exactly, with id as the first attribute. On failure error is set and nothing is returned.
std::optional<Frame> parseFrame(std::string_view svg, std::string& error) {
    size_t open = svg.find("<svg");
    size_t close = svg.rfind("</svg>");
    size_t screenAt = svg.find("<rect id=\"screen\"");
    size_t overlayAt = svg.find("<g id=\"overlay\">");
    if (open == std::string_view::npos || close == std::string_view::npos) {
        error = "not an SVG picture";
        return std::nullopt;
    }
    // The order matters because the file is cut at the overlay: the screen has to lie in the lower
    // part and the overlay before the closing tag.
    if (screenAt == std::string_view::npos || overlayAt == std::string_view::npos ||
        overlayAt < screenAt || overlayAt > close) {
        error = "the frame needs <rect id=\"screen\"> and then <g id=\"overlay\">";
        return std::nullopt;
    }
    std::string_view root = tagAt(svg, open);
    std::string_view screen = tagAt(svg, screenAt);
    Frame f;
    auto w = attribute(root, "width"), h = attribute(root, "height");
    auto x = attribute(screen, "x"), y = attribute(screen, "y");
    auto sw = attribute(screen, "width"), sh = attribute(screen, "height");
    if (!w || !h || !x || !y || !sw || !sh) {
        error = "the frame's size or its screen rectangle is incomplete";
        return std::nullopt;
    }
    f.width = *w;
    f.height = *h;
    // Only the corner radius may be absent; it then counts as square corners.
    f.screen = {*x, *y, *sw, *sh, attribute(screen, "rx").value_or(0)};
    // The lower part starts after the root's opening tag and the upper part stops before its
    // closing tag, as renderPhone writes its own root. The frame's viewBox is therefore not
    // carried over, and its coordinates have to match its width and height.
    size_t body = open + root.size();
    f.under = std::string(svg.substr(body, overlayAt - body));
    f.over = std::string(svg.substr(overlayAt, close - overlayAt));
    return f;
}

// Whole names only: "MobileCall" is a call, but "MobileCall2" would be drawn as plain messages.
Look lookOf(std::string_view picture) {
    if (picture == "MobileCall") return Look::Call;
    if (picture == "MobileMessenger") return Look::Messenger;
    return Look::Messages;
}

// The order of writing is the order of painting: lower frame, screen content, then the overlay,
// which therefore covers the content wherever the two meet.
std::string renderPhone(const Conversation& conversation, const Frame& frame, const Fonts& fonts) {
    Svg svg;
    const std::string w = num(frame.width), h = num(frame.height);
    svg.raw("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
            "\" viewBox=\"0 0 " + w + " " + h + "\">");
    svg.raw("<!-- made by phonegen from Phone.txt: " + conversation.picture + " -->");
    svg.raw(frame.under);
    switch (lookOf(conversation.picture)) {
        case Look::Call:
            callLook(svg, fonts, conversation, frame.screen);
            break;
        case Look::Messenger:
            messengerLook(svg, fonts, conversation, frame.screen);
            break;
        case Look::Messages:
            messagesLook(svg, fonts, conversation, frame.screen);
            break;
    }
    svg.raw(frame.over);
    svg.raw("</svg>");
    // The explicit move is needed because out is a member: returning it by name would copy the
    // whole picture.
    return std::move(svg.out);
}

}  // namespace phonegen
