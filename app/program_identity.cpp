/*
 * Sets static properties of Qt's application classes, which need no application object, so main()
 * can call this before making one; the version comes from the QUORVANE_VERSION macro.
 */
#include "app/program_identity.h"

#include <QGuiApplication>

#include "quorvane/version.h"

namespace quorvane {

void setProgramIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVANE_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("example.org"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.Quorvane"));
}

}  // namespace quorvane
