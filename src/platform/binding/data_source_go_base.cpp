#include "platform/binding/data_source_go_base.h"

#include "platform/binding/key_path_object_store.h"

namespace binding {

void DataSourceGOBase::Awake() {
    GetInnerDataSource();
}

DataSource& DataSourceGOBase::GetInnerDataSource() {
    if (!inner_) {
        // Set before initializing, so that initialization can use the store (re-entry finds it).
        inner_ = AllocateDataSource();
        if (!inner_) {
            inner_ = std::make_shared<KeyPathObjectStore>();
        }
        inner_->set_notifying_source(this);
        inner_->SetDataSourceType(data_source_type_);
        if (data_controller_) {
            inner_->SetDataController(data_controller_.get());
        }
        InitializeDataSource();
        initialized_ = true;
    }
    return *inner_;
}

std::shared_ptr<DataSource> DataSourceGOBase::AllocateDataSource() {
    return std::make_shared<KeyPathObjectStore>();
}

void DataSourceGOBase::SetDataSourceType(const std::string& dataSourceType) {
    data_source_type_ = dataSourceType;
    if (inner_) {
        inner_->SetDataSourceType(dataSourceType);
    }
}

void DataSourceGOBase::SetDataController(DataController* dataController) {
    data_controller_ = dataController;
    if (inner_) {
        inner_->SetDataController(dataController);
    }
}

DataSource* DataSourceGOBase::GetDataSource(const std::string& dataSourceType) {
    return dataSourceType == GetDataSourceType() ? this : nullptr;
}

std::string DataSourceGOBase::ResolveKeyPath(std::string_view resolvedKeyPathPrefix,
                                             std::string_view localKeyPath) {
    return GetInnerDataSource().ResolveKeyPath(resolvedKeyPathPrefix, localKeyPath);
}
Value DataSourceGOBase::GetValue(const std::string& resolvedKeyPath) {
    return GetInnerDataSource().GetValue(resolvedKeyPath);
}
void DataSourceGOBase::SetValue(const std::string& resolvedKeyPath, const Value& newValue,
                                bool isAtomicChange) {
    GetInnerDataSource().SetValue(resolvedKeyPath, newValue, isAtomicChange);
}
bool DataSourceGOBase::IsDataAvailable() {
    return GetInnerDataSource().IsDataAvailable();
}
void DataSourceGOBase::AddDataConsumerListener(const std::string& resolvedKeyPath,
                                               DataConsumer& dataConsumer) {
    GetInnerDataSource().AddDataConsumerListener(resolvedKeyPath, dataConsumer);
}
void DataSourceGOBase::RemoveDataConsumerListener(const std::string& resolvedKeyPath,
                                                  DataConsumer& dataConsumer) {
    GetInnerDataSource().RemoveDataConsumerListener(resolvedKeyPath, dataConsumer);
}
std::vector<std::string> DataSourceGOBase::GetListenedKeyPaths() {
    return GetInnerDataSource().GetListenedKeyPaths();
}
bool DataSourceGOBase::HasListener(const std::string& resolvedKeyPath, const DataConsumer& dataConsumer) {
    return GetInnerDataSource().HasListener(resolvedKeyPath, dataConsumer);
}
void DataSourceGOBase::DataChangeSetBegin() {
    GetInnerDataSource().DataChangeSetBegin();
}
void DataSourceGOBase::DataChangeSetEnd() {
    GetInnerDataSource().DataChangeSetEnd();
}
bool DataSourceGOBase::IsInChangeSet() {
    return GetInnerDataSource().IsInChangeSet();
}
void DataSourceGOBase::NotifyDataChanged(const std::string& resolvedKeyPath, const Value& value,
                                         DataChangeType dataChangeType, bool isAtomicChange) {
    GetInnerDataSource().NotifyDataChanged(resolvedKeyPath, value, dataChangeType, isAtomicChange);
}
void DataSourceGOBase::NotifyAllChanged(DataChangeType dataChangeType) {
    GetInnerDataSource().NotifyAllChanged(dataChangeType);
}
bool DataSourceGOBase::IsCollectionAtKeyPath(const std::string& resolvedKeyPath) {
    return GetInnerDataSource().IsCollectionAtKeyPath(resolvedKeyPath);
}
int DataSourceGOBase::GetCollectionCount(const std::string& resolvedKeyPath) {
    return GetInnerDataSource().GetCollectionCount(resolvedKeyPath);
}
std::string DataSourceGOBase::GetNthCollectionKeyPathAt(const std::string& resolvedKeyPath, int n) {
    return GetInnerDataSource().GetNthCollectionKeyPathAt(resolvedKeyPath, n);
}
std::optional<std::vector<std::string>> DataSourceGOBase::GetCollectionKeyPathRange(
    const std::string& resolvedKeyPath, int rangeStart, int rangeCount) {
    return GetInnerDataSource().GetCollectionKeyPathRange(resolvedKeyPath, rangeStart, rangeCount);
}

}  // namespace binding
