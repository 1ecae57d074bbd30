#include "ui/MemoryData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "i18n/text/NumberText.h"
#include "i18n/text/TextUtils.h"

namespace ui {

TField::TField(TRxMemoryData& owner, int index, std::string name, TFieldType type, int size)
    : FOwner(owner), FIndex(index), FName(std::move(name)), FType(type), FSize(size) {}

// as_const picks the reading overload, which follows a TRecordView and works in Browse state; the
// writing overload would throw there.
bool TField::IsNull() const { return std::holds_alternative<std::monostate>(std::as_const(FOwner).CurrentValue(FIndex)); }

std::string TField::AsString() const { return FOwner.DisplayText(-1, FIndex); }

std::int32_t TField::AsInteger() const {
  const auto& v = std::as_const(FOwner).CurrentValue(FIndex);
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  if (auto* d = std::get_if<double>(&v)) return std::int32_t(std::nearbyint(*d));
  if (auto* s = std::get_if<std::string>(&v)) return ParseInt(*s);
  return 0;
}

double TField::AsFloat() const {
  const auto& v = std::as_const(FOwner).CurrentValue(FIndex);
  if (auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) return *d;
  if (auto* s = std::get_if<std::string>(&v)) return ParseFloat(*s);
  return 0;
}

void TField::SetAsString(const std::string& v) {
  switch (FType) {
    case TFieldType::String: FOwner.CurrentValue(FIndex) = FSize > 0 ? std::string(Utf8Prefix(v, std::size_t(FSize))) : v; break;
    case TFieldType::Float: FOwner.CurrentValue(FIndex) = ParseFloat(v); break;
    default: FOwner.CurrentValue(FIndex) = ParseInt(v); break;
  }
  FOwner.RecordValuesChanged();
}

void TField::SetAsInteger(std::int32_t v) {
  if (FType == TFieldType::String) return SetAsString(std::to_string(v));
  if (FType == TFieldType::Float) FOwner.CurrentValue(FIndex) = double(v);
  else FOwner.CurrentValue(FIndex) = FType == TFieldType::Smallint ? std::int32_t(std::int16_t(v)) : v;
  FOwner.RecordValuesChanged();
}

void TField::SetAsFloat(double v) {
  if (FType == TFieldType::String) return SetAsString(FormatGeneral(v));
  if (FType == TFieldType::Float) FOwner.CurrentValue(FIndex) = v;
  else return SetAsInteger(std::int32_t(std::nearbyint(v)));
  FOwner.RecordValuesChanged();
}

void TField::Clear() {
  FOwner.CurrentValue(FIndex) = std::monostate{};
  FOwner.RecordValuesChanged();
}

TRxMemoryData::~TRxMemoryData() {
  // Walks a copy, because an observer may remove itself from the list while it is being told.
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(FObservers)) o->DataSetDestroyed();
}

TField& TRxMemoryData::AddField(const std::string& name, TFieldType type, int size) {
  // Append sizes each row to the field count of that moment, so a column added later would have no
  // slot in existing rows.
  if (Active()) throw std::logic_error(Name() + ": Cannot perform this operation on an open dataset");
  // The count before the insertion is the new field's index. Fields are held by pointer, so
  // references handed out earlier survive growth of the list.
  FFields.push_back(std::make_unique<TField>(*this, FieldCount(), name, type, size));
  return *FFields.back();
}

TField* TRxMemoryData::FindField(std::string_view name) const {
  for (const auto& f : FFields)
    if (SameTextAscii(f->FieldName(), name)) return f.get();
  return nullptr;
}

TField& TRxMemoryData::FieldByName(std::string_view name) const {
  if (TField* f = FindField(name)) return *f;
  throw std::runtime_error(Name() + ": Field '" + std::string(name) + "' not found");
}

void TRxMemoryData::Open() {
  if (Active()) return;
  FState = TDataSetState::Browse;
  FCurrent = 0;
  FEof = FBof = true;
  Changed();
}

void TRxMemoryData::Close() {
  FRows.clear();
  FState = TDataSetState::Inactive;
  Changed();
}

void TRxMemoryData::EmptyTable() {
  RequireActive();
  FRows.clear();
  FCurrent = 0;
  FEof = FBof = true;
  FState = TDataSetState::Browse;
  Changed();
}

void TRxMemoryData::SetRecNo(int recNo) {
  RequireActive();
  StorePending();
  if (FRows.empty()) return;
  // clamp needs a lower bound no greater than the upper, hence the exit for an empty table above.
  // With 5 records, 9 gives index 4 and 0 gives index 0.
  FCurrent = std::clamp(recNo, 1, RecordCount()) - 1;
  FEof = FBof = false;
  Scrolled();
}

void TRxMemoryData::First() {
  RequireActive();
  StorePending();
  FCurrent = 0;
  FBof = true;
  FEof = FRows.empty();
  Scrolled();
}

void TRxMemoryData::Last() {
  RequireActive();
  StorePending();
  FCurrent = std::max(RecordCount() - 1, 0);
  FEof = true;
  FBof = FRows.empty();
  Scrolled();
}

void TRxMemoryData::Next() {
  RequireActive();
  StorePending();
  FBof = false;
  // On the last record the cursor stays and only Eof is set, without a scroll notice. With 3
  // records, index 2 fails 3 < 3, so a loop until Eof still handles the last record before it
  // stops.
  if (FCurrent + 1 < RecordCount()) {
    ++FCurrent;
    FEof = false;
    Scrolled();
  } else {
    FEof = true;
  }
}

void TRxMemoryData::Prior() {
  RequireActive();
  StorePending();
  FEof = false;
  if (FCurrent > 0) {
    --FCurrent;
    FBof = false;
    Scrolled();
  } else {
    FBof = true;
  }
}

void TRxMemoryData::Append() {
  RequireActive();
  StorePending();
  // The new row starts with every value null. Its creation number is not reused, even after
  // EmptyTable, and so identifies the row when sorting moves it.
  FRows.push_back({FNextCreated++, std::vector<TValue>(FFields.size())});
  FCurrent = RecordCount() - 1;
  FEof = FBof = false;
  FState = TDataSetState::Insert;
  Changed();
}

void TRxMemoryData::Edit() {
  RequireActive();
  if (FRows.empty()) throw std::runtime_error(Name() + ": Cannot perform this operation on an empty dataset");
  // A record in Insert state stays there, so Cancel can still remove it.
  if (FState == TDataSetState::Browse) FState = TDataSetState::Edit;
}

void TRxMemoryData::Post() {
  RequireActive();
  if (FState == TDataSetState::Edit || FState == TDataSetState::Insert) FState = TDataSetState::Browse;
}

void TRxMemoryData::Cancel() {
  RequireActive();
  if (FState == TDataSetState::Insert) {
    // In Insert state the cursor is still on the appended record, since any move would have posted
    // it.
    FRows.erase(FRows.begin() + FCurrent);
    // Steps back to the new last record: after erasing index 2 of 3 rows, min(2, 1) gives 1. An
    // emptied table gives -1, which max raises to 0.
    FCurrent = std::max(std::min(FCurrent, RecordCount() - 1), 0);
    Changed();
  }
  FState = TDataSetState::Browse;
}

// Three-way comparison of two values from one column. Either both or neither of the non-null
// values must be strings, or std::get throws; the setters ensure this by storing strings only in
// String fields. Numbers compare as doubles, which hold any 32-bit integer exactly.
static int CompareValues(const TRxMemoryData::TValue& a, const TRxMemoryData::TValue& b) {
  auto rank = [](const TRxMemoryData::TValue& v) { return v.index() == 0 ? 0 : 1; };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;          // empty values first
  if (auto* sa = std::get_if<std::string>(&a)) {
    const std::string& sb = std::get<std::string>(b);
    return *sa < sb ? -1 : (sb < *sa ? 1 : 0);
  }
  auto num = [](const TRxMemoryData::TValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return double(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return 0.0;
  };
  const double x = num(a), y = num(b);
  return x < y ? -1 : (y < x ? 1 : 0);
}

void TRxMemoryData::SortOnField(std::string_view fieldName, bool descending) {
  RequireActive();
  StorePending();
  const int f = FieldByName(fieldName).Index();
  // Row positions change in the sort, so the current record is remembered by its creation number
  // and looked up again afterwards.
  const std::uint64_t current = FRows.empty() ? 0 : FRows[std::size_t(FCurrent)].Created;
  // Descending reverses the whole key, ties included: equal values come in reverse creation order.
  std::sort(FRows.begin(), FRows.end(), [&](const TRow& a, const TRow& b) {
    const int c = CompareValues(a.Values[std::size_t(f)], b.Values[std::size_t(f)]);
    if (c != 0) return descending ? c > 0 : c < 0;
    // std::sort does not keep the order of equals, so the unique creation number settles ties.
    // Values 5, 3, 5 created as 0, 1, 2 come out as 1, 0, 2 ascending and 2, 0, 1 descending.
    return descending ? a.Created > b.Created : a.Created < b.Created;
  });
  for (int i = 0; i < RecordCount(); ++i)
    if (FRows[std::size_t(i)].Created == current) FCurrent = i;
  Changed();
}

const TRxMemoryData::TValue& TRxMemoryData::Value(int row, int field) const {
  // A negative index becomes a huge unsigned one, so at() throws for it as for one past the end.
  return FRows.at(std::size_t(row)).Values.at(std::size_t(field));
}

std::string TRxMemoryData::DisplayText(int row, int field) const {
  // A negative row means the record the fields read now: the viewed one, else the current one.
  // Null falls through to an empty string.
  const TValue& v = row < 0 ? CurrentValue(field) : Value(row, field);
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return FormatGeneral(*d);
  return {};
}

// Saves the previous view row so that nested views restore each other, provided they end in
// reverse order. A row out of range sets -1, which makes fields read the current record. Writes
// ignore the view.
TRxMemoryData::TRecordView::TRecordView(TRxMemoryData& data, int row) : FData(data), FSaved(data.FViewRow) {
  FData.FViewRow = row >= 0 && row < data.RecordCount() ? row : -1;
}
TRxMemoryData::TRecordView::~TRecordView() { FData.FViewRow = FSaved; }

void TRxMemoryData::AddObserver(TDataSetObserver& o) {
  // Registering twice has no effect, so an observer hears of each change once. The list does not
  // own it.
  if (std::find(FObservers.begin(), FObservers.end(), &o) == FObservers.end()) FObservers.push_back(&o);
}
void TRxMemoryData::RemoveObserver(TDataSetObserver& o) {
  FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), &o), FObservers.end());
}

TRxMemoryData::TValue& TRxMemoryData::CurrentValue(int field) {
  if (FState != TDataSetState::Edit && FState != TDataSetState::Insert)
    throw std::runtime_error(Name() + ": Dataset not in edit or insert mode");
  return FRows.at(std::size_t(FCurrent)).Values.at(std::size_t(field));
}

const TRxMemoryData::TValue& TRxMemoryData::CurrentValue(int field) const {
  // Static because the function returns a reference, which must outlive the call.
  static const TValue Null;
  const int row = FViewRow >= 0 ? FViewRow : FCurrent;
  if (row >= RecordCount()) return Null;              // empty table: every field reads empty
  return FRows[std::size_t(row)].Values.at(std::size_t(field));
}

void TRxMemoryData::RequireActive() const {
  if (!Active()) throw std::runtime_error(Name() + ": Cannot perform this operation on a closed dataset");
}

void TRxMemoryData::StorePending() { Post(); }

void TRxMemoryData::Scrolled() {
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(FObservers)) o->DataSetScrolled();
}
void TRxMemoryData::Changed() {
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(FObservers)) o->DataSetChanged();
}
void TRxMemoryData::RecordValuesChanged() {
  for (TDataSetObserver* o : std::vector<TDataSetObserver*>(FObservers)) o->RecordChanged();
}

}  // namespace ui
