/*
 * Implements an ordered, keyed list of picture references. AddImage appends after rejecting empty
 * and duplicate keys, lookups scan linearly by exact key, and KeyAt reads by 1-based position.
 * Each change reports Items or Style through Changed.
 */
#include "forms/ImageList.h"

#include <utility>

#include "automation/Error.h"

namespace tolvane::forms {

void ImageList::AddImage(std::string key, std::string picture) {
    Touch();
    // The empty-key check runs first, so an empty key raises the invalid-value error rather than
    // the uniqueness one.
    if (key.empty())
        Raise(err::InvalidPropertyValue, "Forms", "An image of " + DisplayName() + " needs a key");
    if (Contains(key))
        Raise(35602, "Forms", "Key \"" + key + "\" is not unique in " + DisplayName());
    mImages.push_back(Entry{std::move(key), std::move(picture)});
    Changed(Property::Items);
}

int32_t ImageList::Count() const {
    return Touch(), static_cast<int32_t>(mImages.size());
}

bool ImageList::Contains(std::string_view key) const {
    Touch();
    for (const Entry& e : mImages)
        if (e.Key == key)
            return true;
    return false;
}

const std::string& ImageList::Picture(std::string_view key) const {
    Touch();
    for (const Entry& e : mImages)
        if (e.Key == key)
            return e.Picture;
    Raise(35601, "Forms", "Element not found: no image \"" + std::string(key) + "\" in " + DisplayName());
}

const std::string& ImageList::KeyAt(int32_t index) const {
    Touch();
    // 1-based: with three images, indexes 1 to 3 are valid and index 1 reads mImages[0]; 0 or 4
    // raises.
    if (index < 1 || index > static_cast<int32_t>(mImages.size()))
        Raise(err::InvalidPropertyValue, "Forms",
              "No image " + std::to_string(index) + " in " + DisplayName());
    return mImages[static_cast<size_t>(index) - 1].Key;
}

void ImageList::Clear() {
    Touch();
    mImages.clear();
    Changed(Property::Items);
}

void ImageList::SetImageSize(int32_t width, int32_t height) {
    Touch();
    // Both dimensions must be positive. A rejected call keeps the previous size, which is 16 by 16
    // until it is first set.
    if (width <= 0 || height <= 0)
        Raise(err::InvalidPropertyValue, "Forms", "Invalid image size for " + DisplayName());
    mImageWidth = width;
    mImageHeight = height;
    Changed(Property::Style);
}

} // namespace tolvane::forms
