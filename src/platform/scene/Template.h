#pragma once

#include <functional>
#include <memory>
#include <string>

class SceneObject;

// A named recipe that builds one object tree: it adds children and components to the root it is
// given, sets their fields and wires references between its own parts. Copying a Template copies
// the recipe, not a tree.
class Template {
public:
    using Recipe = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Recipe recipe)
        : data(std::make_shared<const Data>(Data{std::move(name), std::move(recipe)})) {}

    explicit operator bool() const { return static_cast<bool>(data); }
    const std::string& name() const {
        static const std::string empty;
        return data ? data->name : empty;
    }
    void Build(SceneObject& root) const {
        if (data && data->recipe) data->recipe(root);
    }
    bool operator==(const Template& o) const { return data == o.data; }

private:
    struct Data {
        std::string name;
        Recipe recipe;
    };
    std::shared_ptr<const Data> data;
};
