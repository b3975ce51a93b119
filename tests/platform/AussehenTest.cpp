#include "Aussehen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// The toolkit's own texts speak German once the translation is installed,
// whatever language the desktop has (the tests run without one).
TEST(Aussehen, QtSprichtDeutsch)
{
    ASSERT_TRUE(DeutscheQtTexte()) << "Qt's German translation (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
    EXPECT_TRUE(DeutscheQtTexte()) << "a second call keeps the one translator";
}

} // namespace
