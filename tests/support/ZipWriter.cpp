/*
 * Queues each text as an archive entry; libzip writes the file only in zip_close.
 */
#include "support/ZipWriter.h"

#include <zip.h>

#include <cstdlib>

bool WriteZipFile(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr)
        return false;
    for (const auto& [name, content] : entries)
    {
        // The archive frees the copy once it has written it.
        char* copy = static_cast<char*>(std::malloc(content.size() + 1));
        content.copy(copy, content.size());
        zip_source_t* source = zip_source_buffer(archive, copy, content.size(), 1);
        if (source == nullptr)
            std::free(copy);
        // Without ZIP_FL_OVERWRITE, a name already in the archive makes zip_file_add fail, so
        // duplicate names end in false.
        if (source == nullptr || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
        {
            // A failed add leaves the source with the caller; freeing it also frees the copy.
            if (source != nullptr)
                zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}
