// Draws the program's skin, transport pictures and icons into PNG files.
// Usage: make_skin OUTPUT_DIR (run with QT_QPA_PLATFORM=offscreen; resources/make-skin does it).
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <functional>

namespace {

// One dark theme: charcoal surfaces, light grey glyphs, one blue accent.
const QColor kBorder(0x0d, 0x0e, 0x10);
const QColor kHighlight(0x44, 0x48, 0x50);
const QColor kTop(0x30, 0x33, 0x3a);
const QColor kBottom(0x22, 0x24, 0x29);
const QColor kGlyph(0xb4, 0xb9, 0xc2);
const QColor kGlyphHover(0xff, 0xff, 0xff);
const QColor kHoverBack(0x44, 0x49, 0x52);
const QColor kCloseHover(0xd9, 0x3b, 0x3b);
const QColor kAccent(0x2f, 0x9b, 0xf0);
const QColor kAccentDark(0x1b, 0x6f, 0xc0);

QString g_out;

// Pictures start fully transparent in premultiplied ARGB, so any pixel a drawing leaves untouched
// stays see-through in the saved PNG.
QImage Blank(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Every picture is written as g_out/name.png. qFatal ends the whole run at the first file that
// cannot be written.
void Save(const QImage& img, const QString& name) {
    if (!img.save(g_out + "/" + name + ".png")) qFatal("cannot write %s", qPrintable(name));
}

// Sizes are set in pixels rather than points, so text keeps the same size inside these fixed-pixel
// pictures whatever the screen's resolution.
QFont UiFont(int pixelSize, bool bold = false) {
    QFont f("WenQuanYi Micro Hei");
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Round caps and joins soften the ends of short strokes that sit on half-pixel positions. The
// default width is 1.6.
QPen Stroke(const QColor& c, qreal width = 1.6) {
    QPen p(c, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// A 24 × 24 caption glyph at (ox, 0), optionally on a hover plate.
using Glyph = std::function<void(QPainter&, const QColor&)>;

// The painter is shifted by ox, so every glyph draws in its own 0 to 24 space. save/restore undoes
// that shift and any pen or brush the glyph set, so the next cell starts clean. The hover plate is
// inset by 1.5 px on each side, giving a 21 × 21 rounded square for size 24. The plate colour is
// used only when hover is set, and the glyph then gets kGlyphHover instead of kGlyph.
void Cell(QPainter& p, int ox, int size, bool hover, const QColor& plate, const Glyph& glyph) {
    p.save();
    p.translate(ox, 0);
    if (hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(plate);
        p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 4, 4);
    }
    glyph(p, hover ? kGlyphHover : kGlyph);
    p.restore();
}

void GlyphCompact(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 6.5, 13, 11), 1.5, 1.5);
    p.setBrush(c);
    p.drawRect(QRectF(11.5, 11.5, 5, 4));
}
// The shirt outline runs from the left collar, out along the left sleeve, down the body, up the
// right sleeve to the right collar. The closing quadTo has its control point at y 9, which pulls
// the neckline down between the collars.
void GlyphSkin(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath shirt;
    shirt.moveTo(9, 6.5);
    shirt.lineTo(5.5, 9);
    shirt.lineTo(7.5, 12);
    shirt.lineTo(8.5, 11.5);
    shirt.lineTo(8.5, 17.5);
    shirt.lineTo(15.5, 17.5);
    shirt.lineTo(15.5, 11.5);
    shirt.lineTo(16.5, 12);
    shirt.lineTo(18.5, 9);
    shirt.lineTo(15, 6.5);
    shirt.quadTo(12, 9, 9, 6.5);
    p.drawPath(shirt);
}
void GlyphMenu(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.6));
    for (qreal y : {8.0, 12.0, 16.0}) p.drawLine(QPointF(6.5, y), QPointF(17.5, y));
}
void GlyphMinimise(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.6));
    p.drawLine(QPointF(7, 15.5), QPointF(17, 15.5));
}
void GlyphMaximise(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(7, 7, 10, 10));
}
// The back window is only its top and right edges. The front square covers the lower left, so the
// two read as overlapped without any hidden edge being drawn.
void GlyphRestore(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(9.5, 7.5), QPointF(16.5, 7.5), QPointF(16.5, 14.5)}));
    p.drawRect(QRectF(7, 10, 7, 7));
}
void GlyphClose(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.6));
    p.drawLine(QPointF(7.5, 7.5), QPointF(16.5, 16.5));
    p.drawLine(QPointF(16.5, 7.5), QPointF(7.5, 16.5));
}
// Moving the origin to the cell centre (12, 12) makes the 45° turn pivot on the middle. The
// unpinned pin is slanted and hollow, the pinned one upright and filled. restore puts the caller's
// transform back.
void GlyphPin(QPainter& p, const QColor& c, bool upright) {
    p.save();
    p.translate(12, 12);
    if (!upright) p.rotate(45);
    p.setPen(Stroke(c, 1.4));
    p.setBrush(upright ? QBrush(c) : QBrush(Qt::NoBrush));
    p.drawRoundedRect(QRectF(-3, -7, 6, 7), 1, 1);
    p.drawLine(QPointF(-5.5, 0), QPointF(5.5, 0));
    p.drawLine(QPointF(0, 0), QPointF(0, 7));
    p.restore();
}

// The vertical gradient reaches kBottom at 0.32 of 108 px, about row 35, and stays flat below. Its
// change ends next to the dark rule drawn at row 34. drawRect(0, 0, 79, 107) with a one-pixel pen
// covers columns 0–79 and rows 0–107, i.e. the outermost ring of pixels. It is drawn after the
// highlight row and the side columns, which sit one pixel inside.
void Frame() {
    // 80 × 108 nine-slice template: 55 px top band, 45 px bottom band, 35 px sides.
    QImage img = Blank(80, 108);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 108);
    g.setColorAt(0.0, kTop);
    g.setColorAt(0.32, kBottom);
    g.setColorAt(1.0, kBottom);
    p.fillRect(img.rect(), g);
    p.setPen(kHighlight);
    p.drawLine(1, 1, 78, 1);
    p.setPen(QColor(0x2a, 0x2c, 0x32));
    p.drawLine(1, 2, 1, 106);
    p.drawLine(78, 2, 78, 106);
    p.setPen(kBorder);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, 79, 107);
    // A thin accent rule under the caption band, where the content begins.
    p.setPen(QColor(0x1a, 0x1b, 0x1f));
    p.drawLine(1, 34, 78, 34);
    Save(img, "201");
}

// Six 24 px cells fill the 144 px strip. Called once for the normal strip ("202") and once for the
// hover strip ("203"). In the hover strip only the last cell gets kCloseHover as its plate.
void CaptionButtons(bool hover, const QString& name) {
    QImage img = Blank(144, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Cell(p, 0, 24, hover, kHoverBack, GlyphCompact);
    Cell(p, 24, 24, hover, kHoverBack, GlyphSkin);
    Cell(p, 48, 24, hover, kHoverBack, GlyphMenu);
    Cell(p, 72, 24, hover, kHoverBack, GlyphMinimise);
    Cell(p, 96, 24, hover, kHoverBack, GlyphMaximise);
    Cell(p, 120, 24, hover, kCloseHover, GlyphClose);
    Save(img, name);
}

// Normal and hover restore glyphs sit side by side in one 48 px strip.
void RestoreButton() {
    QImage img = Blank(48, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Cell(p, 0, 24, false, kHoverBack, GlyphRestore);
    Cell(p, 24, 24, true, kHoverBack, GlyphRestore);
    Save(img, "204");
}

// Four states in a row: slanted normal, slanted hover, upright normal, upright hover. The upright
// lambdas ignore the colour Cell passes and use kAccent, or a lighter blue for hover.
void PinButton() {
    QImage img = Blank(96, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    auto slanted = [](QPainter& q, const QColor& c) { GlyphPin(q, c, false); };
    auto upright = [](QPainter& q, const QColor&) { GlyphPin(q, kAccent, true); };
    auto uprightHover = [](QPainter& q, const QColor&) {
        GlyphPin(q, QColor(0x7c, 0xc4, 0xff), true);
    };
    Cell(p, 0, 24, false, kHoverBack, slanted);
    Cell(p, 24, 24, true, kHoverBack, slanted);
    Cell(p, 48, 24, false, kHoverBack, upright);
    Cell(p, 72, 24, true, kHoverBack, uprightHover);
    Save(img, "205");
}

// The picture is one pixel wide. After the gradient fill, the top pixel is overwritten with `line`
// and the bottom pixel (h - 1) with kBorder.
void Strip(int h, QColor top, QColor bottom, QColor line, const QString& name) {
    QImage img = Blank(1, h);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    p.setPen(line);
    p.drawPoint(0, 0);
    p.setPen(kBorder);
    p.drawPoint(0, h - 1);
    Save(img, name);
}

// The picture is 195 = 3 × 65 wide and 46 = 2 × 23 tall. Row 0 holds the plain labels. Row 1 holds
// the selected look: a filled rounded tab, an accent bar, and bold white text.
void Tabs() {
    QImage img = Blank(195, 46);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const char* labels[] = {"相关信息", "观看记录", "本地列表"};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 3; ++i) {
            QRectF r(i * 65, row * 23, 65, 23);
            if (row == 1) {
                QLinearGradient g(r.topLeft(), r.bottomLeft());
                g.setColorAt(0, QColor(0x3a, 0x3e, 0x46));
                g.setColorAt(1, QColor(0x2c, 0x2f, 0x35));
                QPainterPath tab;
                // The tab rect is pushed 4 px below its row, to rows 25–50 of a 46 px picture. The
                // picture's edge cuts off its bottom corners, so only the top corners show
                // rounded.
                tab.addRoundedRect(r.adjusted(1, 2, -1, 4), 4, 4);
                p.fillPath(tab, g);
                // The bar covers rows 44–45. The label's rect is shortened by 2 px below so the
                // text centres above the bar.
                p.fillRect(QRectF(r.left() + 10, r.bottom() - 2, 45, 2), kAccent);
            }
            p.setFont(UiFont(12, row == 1));
            p.setPen(row == 1 ? QColor(Qt::white) : QColor(0x9a, 0xa0, 0xa8));
            p.drawText(r.adjusted(0, 0, 0, -2), Qt::AlignCenter, QString::fromUtf8(labels[i]));
        }
    }
    Save(img, "208");
}

// Four 20 px cells: 0 right-pointing normal, 1 right-pointing hover, 2 left-pointing normal, 3
// left-pointing hover. Each cell holds two chevrons 4.5 px apart.
void Chevrons() {
    QImage img = Blank(80, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 4; ++i) {
        const bool hover = i % 2 == 1;
        const bool right = i < 2;
        p.save();
        p.translate(i * 20, 0);
        if (hover) {
            p.setPen(Qt::NoPen);
            p.setBrush(kHoverBack);
            p.drawRoundedRect(QRectF(1, 1, 18, 18), 3, 3);
        }
        p.setPen(Stroke(hover ? kGlyphHover : kGlyph, 1.5));
        for (qreal dx : {0.0, 4.5}) {
            if (right) {
                p.drawPolyline(
                    QPolygonF({QPointF(6 + dx, 6), QPointF(9.5 + dx, 10), QPointF(6 + dx, 14)}));
            } else {
                p.drawPolyline(
                    QPolygonF({QPointF(14 - dx, 6), QPointF(10.5 - dx, 10), QPointF(14 - dx, 14)}));
            }
        }
        p.restore();
    }
    Save(img, "209");
}

// Transport pictures: each is a whole picture, 24 × 24 (28 × 28 for play and pause).
void Transport(int slot, int size, bool hover, const Glyph& glyph) {
    QImage img = Blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = hover ? kGlyphHover : kGlyph;
    if (hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x3e, 0x46));
        p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    }
    p.scale(size / 24.0, size / 24.0);
    glyph(p, c);
    Save(img, QString("but%1").arg(slot));
}

// The accent disc is the same in both states. Only the triangle changes, to pure white when the
// passed colour equals kGlyphHover.
void PlayGlyph(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setBrush(c == kGlyphHover ? QColor(Qt::white) : QColor(0xf4, 0xf7, 0xfb));
    p.drawPolygon(QPolygonF({QPointF(9.5, 7), QPointF(17, 12), QPointF(9.5, 17)}));
}
// The colour is ignored, so the normal and hover pause pictures differ only by Transport's hover
// disc. The bars at 8.5–11.1 and 12.9–15.5 sit evenly about x = 12.
void PauseGlyph(QPainter& p, const QColor&) {
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8.5, 7.5, 2.6, 9));
    p.drawRect(QRectF(12.9, 7.5, 2.6, 9));
}
void StopGlyph(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(7.5, 7.5, 9, 9), 1.5, 1.5);
}
void SpeakerBody(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(5, 10), QPointF(8, 10), QPointF(12, 6.5), QPointF(12, 17.5),
                             QPointF(8, 14), QPointF(5, 14)}));
}
void SoundGlyph(QPainter& p, const QColor& c) {
    SpeakerBody(p, c);
    p.setPen(Stroke(c, 1.4));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree: a start of -60° and a span of 120° draw
    // right-facing arcs. The second, larger arc gives the outer wave.
    p.drawArc(QRectF(10, 8.5, 5, 7), -60 * 16, 120 * 16);
    p.drawArc(QRectF(10, 6, 9, 12), -60 * 16, 120 * 16);
}
// The cross has a fixed red colour in both the normal and hover pictures.
void MutedGlyph(QPainter& p, const QColor& c) {
    SpeakerBody(p, c);
    p.setPen(Stroke(QColor(0xe0, 0x5a, 0x5a), 1.5));
    p.drawLine(QPointF(14.5, 9.5), QPointF(19, 14.5));
    p.drawLine(QPointF(19, 9.5), QPointF(14.5, 14.5));
}
void FullScreenGlyph(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.6));
    p.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(6, 6), QPointF(10, 6)}));
    p.drawPolyline(QPolygonF({QPointF(14, 6), QPointF(18, 6), QPointF(18, 10)}));
    p.drawPolyline(QPolygonF({QPointF(18, 14), QPointF(18, 18), QPointF(14, 18)}));
    p.drawPolyline(QPolygonF({QPointF(10, 18), QPointF(6, 18), QPointF(6, 14)}));
}
// The folder's back is an open path. Its front flap is a closed quadrilateral that leans right,
// over the back's lower edge.
void OpenGlyph(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath folder;
    folder.moveTo(5, 17.5);
    folder.lineTo(5, 7);
    folder.lineTo(9.5, 7);
    folder.lineTo(11, 8.5);
    folder.lineTo(17.5, 8.5);
    folder.lineTo(17.5, 10.5);
    p.drawPath(folder);
    p.drawPolygon(
        QPolygonF({QPointF(5, 17.5), QPointF(7.5, 11), QPointF(19.5, 11), QPointF(17, 17.5)}));
}
void NextGlyph(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(7, 7), QPointF(14, 12), QPointF(7, 17)}));
    p.drawRect(QRectF(15, 7, 2, 10));
}
void PreviousGlyph(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({QPointF(17, 7), QPointF(10, 12), QPointF(17, 17)}));
    p.drawRect(QRectF(7, 7, 2, 10));
}
void PanelGlyph(QPainter& p, const QColor& c) {
    p.setPen(Stroke(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 6.5, 13, 11), 1.5, 1.5);
    p.setBrush(c);
    p.drawRect(QRectF(13.5, 6.5, 5, 11));
}

// The loop writes "s_s0" with kAccentDark and "s_s1" with kAccent.
void SearchButtons() {
    for (int hover = 0; hover < 2; ++hover) {
        QImage img = Blank(42, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(hover ? kAccent : kAccentDark);
        p.drawRoundedRect(QRectF(0.5, 0.5, 41, 19), 3, 3);
        p.setPen(Qt::white);
        p.setFont(UiFont(12));
        p.drawText(img.rect(), Qt::AlignCenter, QString::fromUtf8("搜索"));
        Save(img, QString("s_s%1").arg(hover));
    }
}

void ErrorPicture() {
    QImage img = Blank(160, 100);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Stroke(QColor(0x8a, 0x90, 0x99), 2.2));
    p.setBrush(Qt::NoBrush);
    // A cloud with a break through it.
    QPainterPath cloud;
    // The cloud path is not closed: its bottom between x 58 and x 98 is left undrawn. The red
    // cross sits inside the outline.
    cloud.moveTo(58, 52);
    cloud.cubicTo(46, 52, 46, 36, 58, 36);
    cloud.cubicTo(60, 22, 82, 20, 88, 32);
    cloud.cubicTo(100, 28, 108, 40, 102, 48);
    cloud.cubicTo(106, 52, 102, 54, 98, 52);
    p.drawPath(cloud);
    p.setPen(Stroke(QColor(0xe0, 0x5a, 0x5a), 2.4));
    p.drawLine(QPointF(74, 34), QPointF(86, 50));
    p.drawLine(QPointF(86, 34), QPointF(74, 50));
    p.setPen(QColor(0xc8, 0xcc, 0xd2));
    p.setFont(UiFont(13));
    p.drawText(QRectF(0, 62, 160, 18), Qt::AlignCenter, QString::fromUtf8("页面加载失败"));
    p.setPen(kAccent);
    p.setFont(UiFont(12));
    p.drawText(QRectF(0, 80, 160, 18), Qt::AlignCenter, QString::fromUtf8("点击这里重试"));
    Save(img, "w3");
}

// Everything is drawn in a 64-unit space scaled to `size`. This keeps the same geometry at 16 and
// at 256 px. Both AppIcon and HicolorIcons use it.
QImage DrawAppIcon(int size) {
    QImage img = Blank(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient g(0, 0, 64, 64);
    g.setColorAt(0, QColor(0x3f, 0xb2, 0xff));
    g.setColorAt(1, QColor(0x14, 0x5c, 0xb8));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 14, 14);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawPolygon(QPolygonF({QPointF(25, 18), QPointF(47, 32), QPointF(25, 46)}));
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawRect(QRectF(16, 18, 5, 28));
    return img;
}

void AppIcon(int size, const QString& name) { Save(DrawAppIcon(size), name); }

// The desktop's icon theme set: folder/NxN/apps/tevano.png at the usual sizes.
void HicolorIcons(const QString& folder) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QString("%1/%2x%2/apps").arg(folder).arg(size);
        QDir().mkpath(dir);
        if (!DrawAppIcon(size).save(dir + "/tevano.png")) qFatal("cannot write %s", qPrintable(dir));
    }
}

// icon.png is read back from g_out, so this must run after AppIcon(64, "icon"). The 64 px icon is
// drawn scaled into a 44 × 44 square.
void StoppedPicture() {
    QImage img = Blank(200, 60);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QImage icon(g_out + "/icon.png");
    p.drawImage(QRectF(10, 8, 44, 44), icon);
    p.setPen(QColor(0xe8, 0xec, 0xf1));
    p.setFont(UiFont(26, true));
    p.drawText(QRectF(62, 4, 138, 34), Qt::AlignLeft | Qt::AlignVCenter, "Tevano");
    p.setPen(QColor(0x8a, 0x90, 0x99));
    p.setFont(UiFont(12));
    p.drawText(QRectF(63, 36, 138, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("影视盒子"));
    Save(img, "adp");
}

// A 12 × 12 red cross.
void DeletePicture() {
    QImage img = Blank(12, 12);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Stroke(QColor(0xc0, 0x4a, 0x4a), 1.6));
    p.drawLine(QPointF(3, 3), QPointF(9, 9));
    p.drawLine(QPointF(9, 3), QPointF(3, 9));
    Save(img, "i");
}

}  // namespace

// argv[1], the output folder, is required. argv[2] is an optional icon theme folder.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) qFatal("usage: make_skin OUTPUT_DIR [ICON_THEME_DIR]");
    // g_out must be set before any drawing function runs, since Save joins every file name to it.
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);

    Frame();
    CaptionButtons(false, "202");
    CaptionButtons(true, "203");
    RestoreButton();
    PinButton();
    Strip(31, QColor(0x2c, 0x2f, 0x35), QColor(0x1b, 0x1d, 0x21), kHighlight, "206");
    Strip(23, QColor(0x2f, 0x32, 0x38), QColor(0x25, 0x27, 0x2c), kHighlight, "207");
    Tabs();
    Chevrons();

    // Each entry names the normal and hover slot numbers, which become but<N>.png, and the square
    // size. For example {0, 13, 24, OpenGlyph} writes but0 and but13 at 24 px.
    struct Pair {
        int normal, hover, size;
        Glyph glyph;
    };
    const Pair pairs[] = {
        {2, 5, 28, PlayGlyph},    {1, 4, 28, PauseGlyph},  {3, 6, 24, StopGlyph},
        {7, 9, 24, SoundGlyph},   {8, 10, 24, MutedGlyph}, {11, 12, 24, FullScreenGlyph},
        {0, 13, 24, OpenGlyph},   {14, 15, 24, NextGlyph}, {16, 17, 24, PreviousGlyph},
        {18, 19, 24, PanelGlyph},
    };
    for (const Pair& pair : pairs) {
        Transport(pair.normal, pair.size, false, pair.glyph);
        Transport(pair.hover, pair.size, true, pair.glyph);
    }
    SearchButtons();
    ErrorPicture();
    AppIcon(64, "icon");
    AppIcon(256, "icon256");
    StoppedPicture();
    DeletePicture();
    // The desktop icon set is made only when a second argument is given.
    if (argc > 2) HicolorIcons(QString::fromLocal8Bit(argv[2]));
    return 0;
}
