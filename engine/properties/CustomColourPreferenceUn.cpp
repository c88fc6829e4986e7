/*
 * Implements the two kinds of preference item and the lists that own them through unique pointers.
 * Both lists append items in order and hand out raw pointers that the list still owns. Both raise
 * EListError for an index outside the list. The game list also finds items by exact name and sets
 * Modified on each value change made through it, keeping Boolean values as the texts "T" and "F".
 */
#include "engine/properties/CustomColourPreferenceUn.h"

#include "platform/core/Exception.h"

namespace {

// Shared by both lists; the size is cast to int to match the int indexes used throughout.
template <typename TItems> void CheckListIndex(const TItems& items, int index) {
    if (index < 0 || index >= int(items.size()))
        throw EListError(index);
}

} // namespace

TCustomColourPreference::TCustomColourPreference(const QString& Name, TColor ForegroundColour,
                                                 TColor BackgroundColour)
    : FName(Name), FForegroundColour(ForegroundColour), FBackgroundColour(BackgroundColour) {}

void TCustomColourPreference::Assign(TPersistent* Source) {
    // dynamic_cast also yields null for a null Source, so a null Source raises as well.
    const auto* source = dynamic_cast<TCustomColourPreference*>(Source);
    if (!source)
        throw Exception("Source is not a TCustomColourPreference object");
    FForegroundColour = source->FForegroundColour;
    FBackgroundColour = source->FBackgroundColour;
    FName = source->FName;
}

int TCustomColourPreferences::AddColour(const QString& Name, TColor ForegroundColour,
                                        TColor BackgroundColour) {
    FItems.push_back(
        std::make_unique<TCustomColourPreference>(Name, ForegroundColour, BackgroundColour));
    // After the push_back the new item is the last one, so its index is Count() - 1.
    return Count() - 1;
}

TCustomColourPreference* TCustomColourPreferences::GetItem(int Index) const {
    CheckListIndex(FItems, Index);
    return FItems[size_t(Index)].get();
}

TCustomGamePreference::TCustomGamePreference(const QString& Name, const QString& Value)
    : FName(Name), FValue(Value) {}

void TCustomGamePreference::Assign(TPersistent* Source) {
    const auto* source = dynamic_cast<TCustomGamePreference*>(Source);
    if (!source)
        throw Exception("Source is not a TCustomGamePreference object");
    FValue = source->FValue;
    FName = source->FName;
}

int TCustomGamePreferences::AddItem(const QString& Name, const QString& Value) {
    FItems.push_back(std::make_unique<TCustomGamePreference>(Name, Value));
    return Count() - 1;
}

int TCustomGamePreferences::IndexOfName(const QString& Name) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[size_t(i)]->Name() == Name)
            return i;
    return -1;
}

TCustomGamePreference* TCustomGamePreferences::GetItem(int Index) const {
    CheckListIndex(FItems, Index);
    return FItems[size_t(Index)].get();
}

int TCustomGamePreferences::IndexOfExisting(const QString& Name) const {
    // Turns a failed lookup into an exception, so every by-name setter raises for an unknown name
    // instead of writing nowhere.
    const int index = IndexOfName(Name);
    if (index < 0)
        throw Exception(Format("Preference item \"%s\" not found", Name));
    return index;
}

void TCustomGamePreferences::SetValue(const QString& Name, const QString& Value) {
    SetValueAt(IndexOfExisting(Name), Value);
}

void TCustomGamePreferences::SetBoolean(const QString& Name, bool Flag) {
    // Goes through SetValue, so an unknown name raises and a known one sets Modified.
    SetValue(Name, BooleanToText(Flag));
}

void TCustomGamePreferences::SetDateTime(const QString& Name, TDateTime Moment) {
    SetValue(Name, DateTimeToStamp(Moment));
}

void TCustomGamePreferences::SetValueAt(int Index, const QString& Value) {
    GetItem(Index)->SetValue(Value);
    // Set only after GetItem has passed the index check, so a bad index leaves Modified unchanged.
    FModified = true;
}

void TCustomGamePreferences::SetDateTimeAt(int Index, TDateTime Moment) {
    SetValueAt(Index, DateTimeToStamp(Moment));
}

QString BooleanToText(bool Flag) {
    return Flag ? "T" : "F";
}

bool TextToBoolean(const QString& Text) {
    return Text == "T";
}
