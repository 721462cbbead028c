#include "app/instellingen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace plovena {

QString KiesInstellingenPad(const QString& exe, bool schrijfbaar, const QString& configMap) {
  const QFileInfo f(exe);
  if (schrijfbaar || configMap.isEmpty())
    return f.path() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral(".ini");
  return configMap + QStringLiteral("/plovena.ini");
}

bool MapSchrijfbaar(const QString& map) {
  QTemporaryFile proef(map + QStringLiteral("/.plovena-XXXXXX"));
  return proef.open();  // removed again when proef goes
}

QString StandaardInstellingenPad() {
  // The settings belong beside the executable, and there they stay for a portable copy and on
  // Windows. An installed program sits in a folder such as /usr/bin that its user cannot write:
  // there the settings would never be kept, so they go to the user's configuration folder.
  const QString exe = QCoreApplication::applicationFilePath();
  return KiesInstellingenPad(exe, MapSchrijfbaar(QFileInfo(exe).path()),
                             QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

}  // namespace plovena
