#include "files/atomic_file_writer.h"

#include <QFile>
#include <QSaveFile>

namespace quorvane {

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& path)
    : file_(std::make_unique<QSaveFile>(
          QFile::decodeName(QByteArray::fromStdString(path.native())))) {}

AtomicFileWriter::~AtomicFileWriter() = default;

// Unbuffered: callers write in large pieces anyway, and each failure then shows
// at the write that met it, with its reason.
bool AtomicFileWriter::open() {
    return file_->open(QIODevice::WriteOnly | QIODevice::Unbuffered) || failed();
}

bool AtomicFileWriter::write(std::string_view bytes) {
    if (!file_->isOpen()) return failed();
    // A write that stops part-way reports no reason; the next attempt meets the
    // failure again and reports it (a full disk, a file too large).
    while (!bytes.empty()) {
        const qint64 written = file_->write(bytes.data(), static_cast<qint64>(bytes.size()));
        if (written <= 0) return failed();
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool AtomicFileWriter::commit() {
    return file_->commit() || failed();
}

bool AtomicFileWriter::failed() {
    error_ = file_->errorString().toStdString();
    if (error_.empty()) error_ = "the file could not be written";
    return false;
}

std::string replaceFileContents(const std::filesystem::path& path, std::string_view contents) {
    AtomicFileWriter writer(path);
    if (writer.open() && writer.write(contents) && writer.commit()) return {};
    return writer.error();
}

}  // namespace quorvane
