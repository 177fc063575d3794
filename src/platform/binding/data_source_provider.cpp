#include "platform/binding/data_source_provider.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace binding {

namespace {
GlobalDataSourceProvider* g_instance = nullptr;
}

void DataSourceProviderComponent::AddDataSource(DataSource& dataSource) {
    std::erase_if(data_sources_, [](const auto& h) { return !h; });
    if (std::find(data_sources_.begin(), data_sources_.end(), &dataSource) == data_sources_.end()) {
        data_sources_.emplace_back(&dataSource);
    }
}

void DataSourceProviderComponent::RemoveDataSource(DataSource& dataSource) {
    std::erase_if(data_sources_, [&](const auto& h) { return !h || h.get() == &dataSource; });
}

std::vector<std::string> DataSourceProviderComponent::GetDataSourceTypes() {
    std::vector<std::string> out;
    for (const auto& h : data_sources_) {
        if (DataSource* source = h.get()) {
            auto type = source->GetDataSourceType();
            if (std::find(out.begin(), out.end(), type) == out.end()) {
                out.push_back(std::move(type));
            }
        }
    }
    return out;
}

DataSource* DataSourceProviderComponent::GetDataSource(const std::string& dataSourceType) {
    for (const auto& h : data_sources_) {
        if (DataSource* source = h.get(); source && source->GetDataSourceType() == dataSourceType) {
            return source;
        }
    }
    return nullptr;
}

GlobalDataSourceProvider::~GlobalDataSourceProvider() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

bool GlobalDataSourceProvider::IsInitialized() {
    return g_instance != nullptr;
}

GlobalDataSourceProvider* GlobalDataSourceProvider::Instance() {
    return g_instance;
}

void GlobalDataSourceProvider::Awake() {
    if (g_instance != nullptr && g_instance != this) {
        engine::Log::warning("There is more than one global data source provider in the scene.");
        return;
    }
    g_instance = this;
    shutting_down_ = false;
}

void GlobalDataSourceProvider::OnDestroy() {
    shutting_down_ = true;
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

void GlobalDataSourceProvider::OnApplicationQuit() {
    shutting_down_ = true;
}

}  // namespace binding
