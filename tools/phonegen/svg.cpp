/*
 * Builds SVG markup by appending one element per call to a single growing string, so shapes
 * written later paint over earlier ones. Each shape writes its own geometry, then hands over to
 * attrs for the fill and the end of the tag. Words take the same road: the font turns them into
 * path data and they go out as an ordinary path.
 */
#include "svg.h"

namespace phonegen {

std::string num(double v) {
    std::string s;
    appendNumber(s, v);
    return s;
}

namespace {
// Ends the element with "/>", so nothing can be added to a shape after this call.
void attrs(std::string& out, std::string_view fill, std::string_view extra) {
    out.append(" fill=\"").append(fill).append("\"");
    if (!extra.empty()) out.append(" ").append(extra);
    out.append("/>\n");
}
}  // namespace

void Svg::rect(double x, double y, double w, double h, double rx, std::string_view fill,
               std::string_view extra) {
    out += "<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" +
           num(h) + "\"";
    if (rx > 0) out += " rx=\"" + num(rx) + "\"";
    attrs(out, fill, extra);
}

void Svg::circle(double cx, double cy, double r, std::string_view fill, std::string_view extra) {
    out += "<circle cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" r=\"" + num(r) + "\"";
    attrs(out, fill, extra);
}

void Svg::path(std::string_view d, std::string_view fill, std::string_view extra) {
    out.append("<path d=\"").append(d).append("\"");
    attrs(out, fill, extra);
}

double Svg::text(const Font& font, std::u32string_view line, double x, double baseline, double size,
                 std::string_view fill, Align align) {
    double w = font.width(line, size);
    if (align == Align::Centre) x -= w / 2;
    if (align == Align::Right) x -= w;
    std::string d;
    font.appendOutline(line, x, baseline, size, d);
    // With no outline there is no element, but the width still goes back to the caller.
    if (!d.empty()) path(d, fill);
    return w;
}

std::string roundedRect(double x, double y, double w, double h, double tl, double tr, double br,
                        double bl) {
    // Sweep flag 1 turns clockwise, matching the order of the edges below. With x 0, w 100 and tr
    // 10, the top edge stops at 90 and the arc ends at x 100, ten below the top.
    auto arc = [](double r, double ex, double ey) {
        return "A" + num(r) + " " + num(r) + " 0 0 1 " + num(ex) + " " + num(ey);
    };
    std::string d = "M" + num(x + tl) + " " + num(y);
    d += "H" + num(x + w - tr) + arc(tr, x + w, y + tr);
    d += "V" + num(y + h - br) + arc(br, x + w - br, y + h);
    d += "H" + num(x + bl) + arc(bl, x, y + h - bl);
    d += "V" + num(y + tl) + arc(tl, x + tl, y) + "Z";
    return d;
}

}  // namespace phonegen
