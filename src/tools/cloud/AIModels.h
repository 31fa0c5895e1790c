#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace sz {
class Locations;
}

namespace sz::cloud {

// One model item: a folder or file that local AI tools downloaded.
struct AIModelFile {
    QUuid id = QUuid::createUuid();
    QString name;
    QString path; // what removal deletes
    qint64 size = 0;
    QString provider; // "Ollama", "LM Studio", "HuggingFace" or "GPT4All"
    bool isSelected = true;
    QString root; // the store folder removal is confined to
};

// Where the models of each tool live, in scan order.
struct AIModelStores {
    QString ollama;             // the folder as a whole
    QStringList lmStudio;       // publisher/model entries
    QString huggingFaceHub;     // models--… and datasets--… entries
    QString gpt4All;            // *.gguf and *.bin files

    // ~/.ollama/models; ~/.cache/lm-studio/models and ~/.lmstudio/models;
    // ~/.cache/huggingface/hub; $XDG_DATA_HOME/nomic.ai/GPT4All. The system's own model caches
    // of the classic places have no counterpart here.
    static AIModelStores standard(const Locations& locations);
};

// The logical size of everything below a folder: the size of every entry, folders and links
// included, links not followed. Nothing when the folder is missing or any entry below it cannot
// be read.
std::optional<qint64> folderSize(const QString& path);

// The items of the stores, in store order and within a store in listing order; only items with
// a known size above zero. Blocking.
QList<AIModelFile> findModels(const AIModelStores& stores);

// "models--org--name" → "org/name"; "datasets--owner--set" → "datasets/owner/set".
QString huggingFaceName(const QString& entry);

// Removes each model whole (through FileOps, confined to its store); returns the removed ones.
// A model whose path is gone is skipped silently; a failure writes one line.
QList<AIModelFile> removeModels(const QList<AIModelFile>& models, const std::function<void(const QString&)>& logLine);

} // namespace sz::cloud
