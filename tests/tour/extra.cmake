add_dependencies(test_${area} playroom assets)
