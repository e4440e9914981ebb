#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Mesa's shader cache for a benchmark's children. Warm: one folder of the
// benchmark's own that earlier children filled (run one unmeasured first);
// cold: a new empty folder for each child, as on a student's first session
// after installing. Qt's own cache of linked programs is left out of both.
class ShaderCaches
{
public:
    enum Temperature { warm, cold };

    static const char *name(Temperature temperature) { return temperature == warm ? "warm" : "cold"; }

    QProcessEnvironment environment(Temperature temperature,
                                    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
    {
        QString folder = warmFolder.path();
        if (temperature == cold) {
            coldFolders.push_back(std::make_unique<QTemporaryDir>());
            folder = coldFolders.back()->path();
        }
        environment.insert(QStringLiteral("MESA_SHADER_CACHE_DIR"), folder);
        environment.insert(QStringLiteral("QT_DISABLE_SHADER_DISK_CACHE"), QStringLiteral("1"));
        return environment;
    }

private:
    QTemporaryDir warmFolder;
    std::vector<std::unique_ptr<QTemporaryDir>> coldFolders;
};
