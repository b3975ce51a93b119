/*
 * Checks the JPEG reader and the pictures built into the program. Good input comes from the title
 * picture and from single-colour JPEGs that EinfarbigesJpeg writes in memory; bad input is made by
 * cutting or overwriting the title picture's bytes. The reader has to answer bad or oversized data
 * with a null image, while accepted pictures are compared by size and by colour within a
 * tolerance, as JPEG does not keep colours exactly.
 */
#include "JpegBild.h"
#include "Schaerfe.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <jpeglib.h>

namespace {

QByteArray Ressource(const char *name)
{
    QFile datei(QString::fromUtf8(name));
    // A resource that cannot be opened gives an empty array, so callers have to check the size.
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// A picture of one colour, written with libjpeg at quality 100.
QByteArray EinfarbigesJpeg(int breite, int hoehe, QRgb farbe)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr fehler {};
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&fehler);
    jpeg_create_compress(&info);
    unsigned char *puffer = nullptr;
    unsigned long laenge = 0;
    // With a null buffer and length 0, libjpeg allocates the memory itself and leaves it to the
    // caller to free.
    jpeg_mem_dest(&info, &puffer, &laenge);
    info.image_width = static_cast<JDIMENSION>(breite);
    info.image_height = static_cast<JDIMENSION>(hoehe);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after, or the
    // defaults would replace it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> zeile;
    for (int x = 0; x < breite; ++x) {
        zeile.insert(zeile.end(),
            {static_cast<unsigned char>(qRed(farbe)), static_cast<unsigned char>(qGreen(farbe)),
                static_cast<unsigned char>(qBlue(farbe))});
    }
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same row is passed
    // each time, as all rows are equal.
    while (info.next_scanline < info.image_height) {
        JSAMPROW zeiger = zeile.data();
        jpeg_write_scanlines(&info, &zeiger, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // puffer and laenge are final only after jpeg_finish_compress. QByteArray copies the bytes
    // here, so the buffer can be freed next.
    const QByteArray daten(reinterpret_cast<const char *>(puffer), static_cast<qsizetype>(laenge));
    std::free(puffer);
    return daten;
}

struct FlaechenFall
{
    QRect kasten;
    QRgb farbe;
    const char *name;
};

TEST(JpegBild, TitelbildHatSeineGroesseUndFarben)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/titelbild.jpg")));
    const QImage bild = TitelBildLaden();
    ASSERT_EQ(bild.size(), QSize(400, 300));
    EXPECT_EQ(bild.format(), QImage::Format_RGB32);
    EXPECT_FALSE(bild.isGrayscale());
    // Places as assets/bilder_machen.sh draws them.
    const FlaechenFall faelle[] = {
        {QRect(0, 0, 16, 16), qRgb(0x3F, 0xA9, 0xF5), "sky in the upper left corner"},
        {QRect(195, 171, 11, 5), qRgb(0xFF, 0xE0, 0x00), "yellow chip on the middle cell"},
        {QRect(245, 121, 11, 5), qRgb(0x7C, 0xE0, 0x00), "lime chip on the upper right cell"},
        {QRect(195, 116, 11, 5), qRgb(0xFF, 0xFF, 0xFF), "open upper middle cell"},
        {QRect(48, 132, 6, 6), qRgb(0xE5, 0x39, 0x35), "red badge of the plus"},
    };
    for (const FlaechenFall &f : faelle) {
        // The mean over a small box evens out the compression noise of single pixels; QRect(195,
        // 171, 11, 5) covers x 195 to 205 and y 171 to 175.
        const QRgb mittel = MittlereFarbe(bild, f.kasten);
        EXPECT_TRUE(FarbeNah(mittel, f.farbe, 16)) << f.name << ": " << std::hex << mittel;
    }
}

struct MassFall
{
    int breite, hoehe;
    bool gelesen;
};

TEST(JpegBild, GroessteMasseUndFarbtreue)
{
    const QRgb rot = qRgb(200, 30, 40);
    // Each side is tried at the limit and one above it while the other stays small, so a check of
    // only one side would fail a row.
    const MassFall faelle[] = {
        {1, 1, true},
        {JpegGroesstesMass, 8, true},
        {8, JpegGroesstesMass, true},
        {JpegGroesstesMass + 1, 8, false},
        {8, JpegGroesstesMass + 1, false},
    };
    for (const MassFall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.breite << " x " << f.hoehe);
        const QImage bild = JpegBildLesen(EinfarbigesJpeg(f.breite, f.hoehe, rot));
        if (!f.gelesen) {
            EXPECT_TRUE(bild.isNull());
            continue;
        }
        ASSERT_EQ(bild.size(), QSize(f.breite, f.hoehe));
        EXPECT_TRUE(FarbeNah(bild.pixel(0, 0), rot, 2)) << std::hex << bild.pixel(0, 0);
        // The corner opposite the first also shows that the last row and column were decoded.
        EXPECT_TRUE(FarbeNah(bild.pixel(f.breite - 1, f.hoehe - 1), rot, 2));
    }
}

struct KaputtFall
{
    QByteArray daten;
    const char *name;
};

// The length of everything up to the start of the compressed picture data.
qsizetype KopfLaenge(const QByteArray &jpeg)
{
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    // The two bytes after the marker hold the segment's length, high byte first, counting
    // themselves but not the marker. A marker at 600 followed by 00 0C gives 600 + 2 + 12 = 614.
    // The casts keep bytes above 127 from turning negative.
    return sos < 0 ? -1 : sos + 2 + (uchar(jpeg[sos + 2]) << 8) + uchar(jpeg[sos + 3]);
}

TEST(JpegBild, KaputteDatenGebenKeinBild)
{
    const QByteArray titel = Ressource(":/titelbild.jpg");
    // Stops if the resource is missing, and leaves room for the 200 bytes overwritten from the
    // middle on.
    ASSERT_GT(titel.size(), 1000);
    ASSERT_FALSE(JpegBildLesen(titel).isNull());

    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 zufall(7);
    QByteArray zehn;
    for (int i = 0; i < 10; ++i) {
        zehn.append(static_cast<char>(zufall()));
    }
    // Shares its data with titel until the first write, which makes its own copy; titel stays
    // whole for the cuts below.
    QByteArray verrauscht = titel;
    for (qsizetype i = titel.size() / 2; i < titel.size() / 2 + 200; ++i) {
        verrauscht[i] = static_cast<char>(zufall());
    }
    const qsizetype kopf = KopfLaenge(titel);
    ASSERT_GT(kopf, 0);

    // The rows cut after the header or later still have a complete header, so the size alone looks
    // fine and only decoding shows the damage. libjpeg by itself merely warns when data ends early
    // and fills in the rest.
    const KaputtFall faelle[] = {
        {QByteArray(), "empty"},
        {zehn, "ten random bytes"},
        {titel.left(titel.size() / 2), "cut to half its bytes"},
        {titel.left(kopf), "cut after the header"},
        {titel.left(kopf - 10), "cut inside the header"},
        {verrauscht, "200 bytes in the middle overwritten"},
        {Ressource(":/zifferlix.png"), "a PNG file"},
    };
    for (const KaputtFall &f : faelle) {
        EXPECT_TRUE(JpegBildLesen(f.daten).isNull()) << f.name;
    }
}

TEST(JpegBild, FensterSymbolIst64Und256Gross)
{
    EXPECT_EQ(QImage(QStringLiteral(":/zifferlix.png")).size(), QSize(64, 64));
    EXPECT_EQ(QImage(QStringLiteral(":/zifferlix-256.png")).size(), QSize(256, 256));
    const QIcon symbol = FensterSymbol();
    ASSERT_FALSE(symbol.isNull());
    // Compared in order, the small size first. The extra parentheses keep the commas of the list
    // from splitting the macro's arguments.
    EXPECT_EQ(symbol.availableSizes(), (QList<QSize> {QSize(64, 64), QSize(256, 256)}));
}

} // namespace
