#include "palette_icons.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

// The two colours of the artwork.
const QColor artworkStroke(0x36, 0x45, 0x4f);
const QColor artworkAccent(0xd6, 0x45, 0x50);
const double minimumContrast = 3.0;

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An icon stands on a button (tool bar) or on the window's colour (menus).
bool standsOut(const QColor& colour, const QPalette& palette) {
    return contrast(colour, palette.color(QPalette::Button)) >= minimumContrast &&
           contrast(colour, palette.color(QPalette::Window)) >= minimumContrast;
}

QColor mix(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

// The colours the icons take on a palette: the artwork's own where they keep 3:1 against the
// palette's button and window colours.
struct Tints {
    QColor stroke;
    QColor accent;
};

Tints tintsFor(const QPalette& palette) {
    const QColor text = palette.color(QPalette::ButtonText);
    Tints tints{artworkStroke, artworkAccent};
    if (!standsOut(tints.stroke, palette))
        tints.stroke = text;
    // The accent keeps its hue as far as it can: lightened (or darkened) towards the text colour
    // a tenth at a time, until it stands out.
    for (int tenth = 1; tenth <= 10 && !standsOut(tints.accent, palette); ++tenth)
        tints.accent = mix(artworkAccent, text, tenth / 10.0);
    return tints;
}

// A rendered icon drawn again with `tints` in place of the artwork's colours. Every pixel of the
// artwork is its stroke and its accent laid over each other at some coverage: premultiplied,
// P = s * stroke + a * accent, where s + a is the pixel's alpha. Solving for a (least squares over
// the three channels) gives the share of each colour, and the pixel is drawn with the tints in
// the same shares, so that edges and the places where the two colours meet keep their shape. A
// pixel that is no such mix (beyond rounding) stays as it is.
QImage recolour(const QImage& icon, const Tints& tints) {
    QImage image = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const double stroke[] = {double(artworkStroke.red()), double(artworkStroke.green()),
                             double(artworkStroke.blue())};
    const double accent[] = {double(artworkAccent.red()), double(artworkAccent.green()),
                             double(artworkAccent.blue())};
    const double newStroke[] = {double(tints.stroke.red()), double(tints.stroke.green()),
                                double(tints.stroke.blue())};
    const double newAccent[] = {double(tints.accent.red()), double(tints.accent.green()),
                                double(tints.accent.blue())};
    double spread = 0; // |accent - stroke|^2
    for (int c = 0; c < 3; ++c)
        spread += (accent[c] - stroke[c]) * (accent[c] - stroke[c]);

    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0)
                continue;
            const double alpha = qAlpha(pixel) / 255.0;
            const double value[] = {double(qRed(pixel)), double(qGreen(pixel)),
                                    double(qBlue(pixel))};
            double share = 0; // of the accent, 0 to alpha
            for (int c = 0; c < 3; ++c)
                share += (value[c] - alpha * stroke[c]) * (accent[c] - stroke[c]);
            share = std::clamp(share / spread, 0.0, alpha);
            int drawn[3];
            bool mix = true;
            for (int c = 0; c < 3 && mix; ++c) {
                const double expected = (alpha - share) * stroke[c] + share * accent[c];
                mix = std::abs(value[c] - expected) <= 3;
                drawn[c] = std::clamp(
                    int(std::lround((alpha - share) * newStroke[c] + share * newAccent[c])), 0,
                    qAlpha(pixel));
            }
            if (mix)
                line[x] = qRgba(drawn[0], drawn[1], drawn[2], qAlpha(pixel));
        }
    }
    return image;
}

// Draws an icon from the artwork with the tints of the application palette of the moment.
class PaletteIconEngine : public QIconEngine {
public:
    explicit PaletteIconEngine(const QIcon& artwork) : artwork(artwork) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPalette palette = QGuiApplication::palette();
        const Tints tints = tintsFor(palette);
        if (tints.stroke == artworkStroke && tints.accent == artworkAccent)
            return artwork.pixmap(size, mode, state);
        const QPixmap normal = QPixmap::fromImage(
            recolour(artwork.pixmap(size, QIcon::Normal, state).toImage(), tints));
        if (mode == QIcon::Normal || mode == QIcon::Active)
            return normal;
        QStyleOption option;
        option.palette = palette;
        return QApplication::style()->generatedIconPixmap(mode, normal, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, image);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return artwork.actualSize(size, mode, state);
    }

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override {
#else
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
#endif
        return artwork.availableSizes(mode, state);
    }

    QString key() const override {
        return QStringLiteral("PaletteIconEngine");
    }
    QIconEngine* clone() const override {
        return new PaletteIconEngine(artwork);
    }

private:
    QIcon artwork;
};

} // namespace

void drawIconsFromPalette(QWidget* window) {
    // Qt's own parts of the window ("qt_menubar_ext_button") draw the style's icons, not ours.
    const auto fromArtwork = [](const QObject* owner, const QIcon& icon) {
        return !icon.isNull() && !owner->objectName().startsWith(QLatin1String("qt_"));
    };
    const auto fromPalette = [](const QIcon& icon) { return QIcon(new PaletteIconEngine(icon)); };
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (fromArtwork(button, button->icon()))
            button->setIcon(fromPalette(button->icon()));
    for (QAction* action : window->findChildren<QAction*>())
        if (fromArtwork(action, action->icon()))
            action->setIcon(fromPalette(action->icon()));
}
