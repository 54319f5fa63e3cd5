// contract_test.cpp placeholder
int main(){}
