#pragma once

#include <stop_token>

#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace sz {
class AdminShell;
class Locations;
} // namespace sz

namespace sz::aimodels {

// One model item: a folder or file that local AI tools downloaded.
struct AIModelFile {
    QUuid id = QUuid::createUuid();
    QString name;
    QString path; // what removal deletes
    qint64 size = 0;
    QString provider; // "Ollama", "LM Studio", "HuggingFace" or "GPT4All"
    bool isSelected = true;
    QString root; // the store folder removal is confined to
    // The store of the system's service, which only the privileged helper may empty: removal
    // runs its fixed verb, never a path handed over.
    bool needsHelper = false;
};

// Where the models of each tool live, in scan order.
struct AIModelStores {
    QStringList ollama;         // each folder as a whole
    QString ollamaSystem;       // the system service's folder, as a whole, through the helper
    QStringList lmStudio;       // publisher/model entries
    QStringList huggingFaceHub; // models--… and datasets--… entries
    QString gpt4All;            // *.gguf and *.bin files

    // Ollama: $OLLAMA_MODELS and ~/.ollama/models, and the service's
    // /usr/share/ollama/.ollama/models. LM Studio: the folder its settings name
    // ("downloadsFolder" of ~/.lmstudio/settings.json or ~/.cache/lm-studio/settings.json), then
    // ~/.cache/lm-studio/models and ~/.lmstudio/models. Hugging Face: $HF_HUB_CACHE,
    // $HF_HOME/hub and the cache home's huggingface/hub. GPT4All: $XDG_DATA_HOME/nomic.ai/GPT4All.
    // A folder named twice is kept once, at its first place; nothing inside a base folder that is
    // not used (Locations::insideClosedBaseFolder) is a store or a settings file.
    static AIModelStores standard(const Locations& locations);
};

// The models folder that LM Studio's settings file names ("downloadsFolder"), when it is an
// absolute path.
std::optional<QString> lmStudioConfiguredFolder(const QString& settingsFile);

// The size of everything below a folder by the program's one folder measure
// (platform/FolderSize.h), so a model's folder shows the size the caches show for it: the
// apparent sizes of the files, no link followed, a file with several names once, no
// other mount entered. Nothing when the folder is missing or any entry below it cannot be read.
std::optional<qint64> folderSize(const QString& path);

// The items of the stores, in store order and within a store in listing order; only items with
// a known size above zero. Blocking.
QList<AIModelFile> findModels(const AIModelStores& stores);

// "models--org--name" → "org/name"; "datasets--owner--set" → "datasets/owner/set".
QString huggingFaceName(const QString& entry);

// Removes each model whole (through FileOps, confined to its store; the service's store through
// the helper's fixed verb, which empties it); returns the removed ones. A model whose path is gone
// is skipped silently; a failure writes one line. Blocking.
// `stop` ends the removal before the next model.
QList<AIModelFile> removeModels(const QList<AIModelFile>& models, const std::function<void(const QString&)>& logLine,
    AdminShell* admin = nullptr, std::stop_token stop = {});

} // namespace sz::aimodels
