#include "JpegBild.h"

#include <QFile>
#include <QString>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

// libjpeg reports errors through this: the jump leads back to Entpacken.
struct Fehlerfalle
{
    jpeg_error_mgr basis; // first, so libjpeg's pointer is ours too
    std::jmp_buf sprung;
};

[[noreturn]] void FehlerAbbruch(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Fehlerfalle *>(info->err)->sprung, 1);
}

// Level -1 is a warning about corrupt or missing data (libjpeg would carry on
// with grey blocks): that ends the decoding too. Trace messages are dropped.
void Meldung(j_common_ptr info, int stufe)
{
    if (stufe < 0) {
        FehlerAbbruch(info);
    }
}

// Decodes into *bild. Every libjpeg call that may jump back runs here, after
// the setjmp, and no local with a destructor lives at that point: the image
// and the libjpeg state belong to the caller, who frees them either way.
// Returns false when libjpeg gave up or the picture is refused.
bool Entpacken(
    jpeg_decompress_struct *info, Fehlerfalle *falle, const QByteArray &daten, QImage *bild)
{
    if (setjmp(falle->sprung) != 0) {
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(daten.constData()),
        static_cast<unsigned long>(daten.size()));
    jpeg_read_header(info, TRUE);
    const auto groesstes = static_cast<JDIMENSION>(JpegGroesstesMass);
    if (info->image_width == 0 || info->image_height == 0 || info->image_width > groesstes
        || info->image_height > groesstes) {
        return false;
    }
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    if (info->output_components != 3) {
        return false;
    }
    *bild = QImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height),
        QImage::Format_RGB888);
    if (bild->isNull()) {
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW zeile = bild->scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &zeile, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

QImage JpegBildLesen(const QByteArray &daten)
{
    if (daten.isEmpty()) {
        return {};
    }
    jpeg_decompress_struct info {};
    Fehlerfalle falle {};
    info.err = jpeg_std_error(&falle.basis);
    falle.basis.error_exit = FehlerAbbruch;
    falle.basis.emit_message = Meldung;
    QImage bild;
    const bool gelesen = Entpacken(&info, &falle, daten, &bild);
    // Also right after a failed jpeg_create_decompress: the state starts zeroed.
    jpeg_destroy_decompress(&info);
    if (!gelesen) {
        return {};
    }
    return bild.convertToFormat(QImage::Format_RGB32);
}

int BildFaktor(qreal pixelVerhaeltnis)
{
    return pixelVerhaeltnis <= 1.0 ? 1 : (pixelVerhaeltnis <= 2.0 ? 2 : 3);
}

QString BildDatei(const QString &stamm, const QString &endung, int faktor)
{
    return faktor <= 1
        ? stamm + endung
        : stamm + QLatin1Char('@') + QString::number(faktor) + QLatin1Char('x') + endung;
}

QImage FuerPixelVerhaeltnis(QImage bild, int faktor, qreal pixelVerhaeltnis)
{
    if (bild.isNull()) {
        return bild;
    }
    if (pixelVerhaeltnis > 1.0 && pixelVerhaeltnis < faktor) {
        // Between two drawings: the larger one, brought down to the screen's pixels.
        const QSize logisch = bild.size() / faktor;
        bild = bild.scaled(QSize(static_cast<int>(std::lround(logisch.width() * pixelVerhaeltnis)),
                               static_cast<int>(std::lround(logisch.height() * pixelVerhaeltnis))),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        bild.setDevicePixelRatio(pixelVerhaeltnis);
        return bild;
    }
    bild.setDevicePixelRatio(faktor);
    return bild;
}

QImage TitelBildLaden(qreal pixelVerhaeltnis)
{
    const int faktor = BildFaktor(pixelVerhaeltnis);
    QFile datei(BildDatei(QStringLiteral(":/titelbild"), QStringLiteral(".jpg"), faktor));
    if (!datei.open(QIODevice::ReadOnly)) {
        return {};
    }
    return FuerPixelVerhaeltnis(JpegBildLesen(datei.readAll()), faktor, pixelVerhaeltnis);
}

QIcon FensterSymbol()
{
    QIcon symbol(QStringLiteral(":/zifferlix.png"));
    symbol.addFile(QStringLiteral(":/zifferlix-256.png"));
    return symbol;
}
